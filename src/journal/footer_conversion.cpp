#include "journal/footer_conversion.h"

#include "platform/rounding.h"
#include "platform/text.h"
#include "services/arithmetic.h"

#include <array>

namespace vatrel {
namespace {

constexpr std::array importiConvertiti{&Importi::odImpon, &Importi::odImpos,
                                       &Importi::odImpOmaggioT, &Importi::odIvaOmaggioT};

constexpr std::array totaliConvertiti{
    &Piede::odAcconto,      &Piede::odAbbuono,         &Piede::odTotOmaggi,   &Piede::odRitAcc,
    &Piede::odTotImpRitAcc, &Piede::odTotImpRitAccEff, &Piede::ouTotCassaPrev};

/// Every amount is rounded by itself, so the accounts need not add up to their line any more.
Currency ScartoDeiConti(const scIva& riga, Importo importo) {
    Currency scarto = riga.*importo;
    for (const scControP& conto : riga.ocCollControPte)
        scarto -= conto.*importo;
    return scarto;
}

/// The VAT of the line is what the register shows: the last account makes up the difference.
void QuadraImposta(scIva& riga) {
    if (riga.ocCollControPte.empty())
        return;
    const Currency scarto = ScartoDeiConti(riga, &Importi::odImpos);
    scControP& ultimo = riga.ocCollControPte.back();
    ultimo.odImpos += scarto;
    if (!ultimo.ocCdcCompetenza.empty())
        ultimo.ocCdcCompetenza.front().odImpos += scarto;
}

class Conversione {
public:
    Conversione(Context& context, const CambioValuta& valuta)
        : context_{context}, valuta_{valuta} {}

    PiedeInMonetaConto ConvertiPiede(const Piede& origine) const {
        PiedeInMonetaConto esito;
        Piede& piede = esito.pgPiede;
        for (const scIva& rigaOrigine : origine.ogIve.ocCollIva) {
            scIva& riga =
                piede.ogIve.AddIva(rigaOrigine.osIva, {.osDescrizione = rigaOrigine.osDescrizione,
                                                       .osTipoIva = rigaOrigine.osTipoIva,
                                                       .obIvaEsente = rigaOrigine.obIvaEsente,
                                                       .odAliquota = rigaOrigine.odAliquota});
            ConvertiRiga(rigaOrigine, riga);
            piede.odTotImponibile += riga.odImpon;
            piede.odTotIva += riga.odImpos;
            esito.pdDiffCambi += ScartoDeiConti(riga, &Importi::odImpon);
        }

        for (const auto totale : totaliConvertiti)
            piede.*totale = ConvertiInMonetaConto(context_, origine.*totale, valuta_);
        piede.obCassaPrevNoImpon = origine.obCassaPrevNoImpon;
        piede.contoCassaPrev = origine.contoCassaPrev;
        piede.odTotFattura = piede.odTotImponibile + piede.odTotIva;
        piede.odTotPagare = piede.NettoDaPagare();
        return esito;
    }

private:
    void ConvertiRiga(const scIva& origine, scIva& riga) const {
        ConvertiImporti(origine, riga);
        for (const scControP& conto : origine.ocCollControPte)
            ConvertiConto(conto, riga.AddControP(conto.osConto));
        QuadraImposta(riga);
        riga.obForzato =
            riga.odImpos != CalcPercentuale(context_, riga.odImpon, riga.odAliquota.toDouble(),
                                            context_.giDecMonetaDitta);
    }

    /// An account is the sum of its converted entries, which are what the posting books.
    void ConvertiConto(const scControP& origine, scControP& conto) const {
        for (const scControPCDCComp& voceOrigine : origine.ocCdcCompetenza) {
            scControPCDCComp& voce =
                conto.AddCdcComp(voceOrigine.osCentroDiCosto, voceOrigine.osCompetenza);
            ConvertiImporti(voceOrigine, voce);
            for (const Importo importo : importiConvertiti)
                conto.*importo =
                    ArrotondaImporto(conto.*importo + voce.*importo, Arrotondamento::Vicino,
                                     context_.giDecMonetaDitta);
        }
        conto.odTotImpoImpos = conto.odImpon + conto.odImpos;
    }

    void ConvertiImporti(const Importi& origine, Importi& importi) const {
        for (const Importo importo : importiConvertiti)
            importi.*importo = ConvertiInMonetaConto(context_, origine.*importo, valuta_);
        importi.odTotImpoImpos = importi.odImpon + importi.odImpos;
    }

    Context& context_;
    const CambioValuta& valuta_;
};

} // namespace

PiedeInMonetaConto ConvertiPiedeInMonetaConto(Context& context, const Piede& pgPiedeVal,
                                              const CambioValuta& valuta) {
    if (!valuta.moneta || sameText(*valuta.moneta, context.gsMonetaDitta))
        return {.pgPiede = pgPiedeVal};
    return Conversione{context, valuta}.ConvertiPiede(pgPiedeVal);
}

} // namespace vatrel
