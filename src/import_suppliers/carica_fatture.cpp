#include "import_suppliers/carica_fatture.h"

#include "context/settings.h"
#include "import/campi_contabili.h"
#include "import/decodifiche.h"
#include "import/righe_lavoro.h"
#include "import_suppliers/conti.h"
#include "import_suppliers/importazione_iva.h"
#include "import_suppliers/num_prot.h"
#include "import_suppliers/righe_iva.h"
#include "platform/conversions.h"
#include "services/arithmetic.h"

#include <utility>

namespace vatrel {
namespace {

struct FatturaLetta {
    std::string nome; ///< in the log
    RifDocumento documento;
    bool notaCredito = false;
    Currency totale; ///< VAT included, never negative
};

/// Any character may stand between day, month and year.
std::optional<Date> ProvaDataFattura(const std::string& testo) {
    return ProvaInData(concat(left(testo, 2), "/", mid(testo, 4, 2), "/", right(testo, 4)));
}

Date DataFattura(const std::string& testo) {
    const auto data = ProvaDataFattura(testo);
    if (!data)
        throw typeMismatchError(testo);
    return *data;
}

/// None for an invoice outside the range of dates. Its number may hold letters, as in "45/A".
std::optional<FatturaLetta> LeggiFattura(const Context& context, const Campi& campi,
                                         const RichiestaFatture& richiesta) {
    const std::string& numero = campi.Testo(1);
    if (IsVuoto(numero))
        throw Error{errors::typeMismatch, "Manca il numero della fattura"};
    const Date data = DataFattura(campi.Richiesto(3));
    if (data < richiesta.dataDa.value_or(CreaData(1, 1, 1980)) ||
        data > richiesta.dataA.value_or(CreaData(1, 1, 2200)))
        return std::nullopt;

    if (IsVuoto(campi.Testo(4)))
        throw Error{errors::typeMismatch, "Manca l'importo della fattura"};
    const Currency totale = ImportoDitta(context, campi.Valuta(4));
    return FatturaLetta{.nome = "Letta fattura " + NumeroSemplice(numero).value_or(trim(numero)),
                        .documento = RifDocumento{".", numero, data},
                        .notaCredito = !totale.isPositive(),
                        .totale = totale.abs()};
}

struct Scorporo {
    Currency imponibile;
    Currency imposta;
    bool forzata = false; ///< the VAT is not quite the rate of the taxable amount
};

/// The VAT is what is left of the total, so that the two always add up to it.
Scorporo Scorpora(const Context& context, Currency totale, double aliquota) {
    const int decimali = context.giDecMonetaDitta;
    const Currency imponibile = ScorporoIva(context, totale, aliquota, decimali);
    const Currency imposta = totale - imponibile;
    return {imponibile, imposta,
            imposta != CalcPercentuale(context, imponibile, aliquota, decimali)};
}

/// An invoice with all that its registration needs.
struct Registrazione {
    FatturaLetta fattura;
    Testata testata;
    Causale causale;
    Scorporo importi;
    RifProtocollo protocollo;
};

/// What the header and all three rows repeat.
void ScriviRiferimenti(PendingRow& riga, const Registrazione& registrazione) {
    ScriviDocumento(riga, registrazione.fattura.documento);
    ScriviProtocollo(riga, registrazione.protocollo);
    riga.ScriviCampo("BlackList", "N").ScriviCampo("IvaPerCassa", "N");
}

class ImportazioneFatture : public ImportazioneIva {
public:
    ImportazioneFatture(Context& context, const RichiestaFatture& richiesta)
        : ImportazioneIva{context}, richiesta_{richiesta}, decodifiche_{context} {}

private:
    Conclusione Carica() override;
    void CaricaFattura(const FatturaLetta& fattura);
    std::optional<ChiaveMovimento> Scrivi(Registrazione registrazione, Fase& fase);
    ChiaveMovimento ScriviTestata(const Registrazione& registrazione);
    void ScriviDettagli(const Registrazione& registrazione);

    Partita Fornitore() const { return {TipoPartita::fornitore, richiesta_.fornitore}; }

    const RichiestaFatture& richiesta_;
    Decodifiche decodifiche_;
    CodiceConto contoIva_;
};

Importazione::Conclusione ImportazioneFatture::Carica() {
    ApriFile(richiesta_.file);
    contoIva_ = LeggiContoCauCon(context(), "IvaAcq");
    bool primaRiga = true;
    while (const auto riga = LeggiRiga()) {
        Passo(NumeroRiga());
        if (IsVuoto(*riga))
            continue;
        const Campi campi{*riga};
        // Anywhere else, a line that cannot be read is a damaged invoice.
        if (std::exchange(primaRiga, false) && TitoliColonne(campi))
            continue;
        // One outside the dates stays in the file, for another run.
        if (const auto fattura = LeggiFattura(context(), campi, richiesta_))
            CaricaFattura(*fattura);
        else
            Tralascia("con la data della fattura fuori dalle date scelte");
    }
    return {.trasferibile = SenzaRifiuti()};
}

void ImportazioneFatture::CaricaFattura(const FatturaLetta& fattura) {
    const RigheFile riga{NumeroRiga(), NumeroRiga()};
    const std::optional<int> anno = AnnoDaDataReg(context(), richiesta_.dataReg);
    if (!richiesta_.dataReg || !anno) {
        Rifiuta(fattura.nome, "con data documento non valida per anno contabile", riga);
        return;
    }
    const std::string& causale =
        fattura.notaCredito ? richiesta_.causaleNC : richiesta_.causaleFatt;
    const Registrazione registrazione{.fattura = fattura,
                                      .testata = Testata{.chiave = {.anno = *anno},
                                                         .DataReg = *richiesta_.dataReg,
                                                         .Causale = causale,
                                                         .InValuta = "N"},
                                      .causale = decodifiche_.CausaleDi(causale),
                                      .importi =
                                          Scorpora(context(), fattura.totale, richiesta_.aliquota)};
    Registra({.nome = fattura.nome, .dataReg = *richiesta_.dataReg, .righe = riga},
             [&](Fase& fase) { return Scrivi(registrazione, fase); });
}

std::optional<ChiaveMovimento> ImportazioneFatture::Scrivi(Registrazione registrazione,
                                                           Fase& fase) {
    Testata& testata = registrazione.testata;
    testata.chiave = ProssimaRegistrazione(context(), testata.chiave.anno);

    fase = Fase::Protocollo;
    const auto assegnato =
        NumProtDaTab(context(), {.ptDataReg = testata.DataReg,
                                 .psTipoReg = registrazione.causale.TipoReg,
                                 .psPreProt = Prefisso(richiesta_.prefisso),
                                 .psSegnoPrinc = registrazione.causale.SegnoPrinc,
                                 .psTrasportatori = ""});
    if (!assegnato)
        return std::nullopt;
    registrazione.protocollo = assegnato->protocollo;

    fase = Fase::Righe;
    testata.chiave = ScriviTestata(registrazione);
    ScriviDettagli(registrazione);

    fase = Fase::RigheIva;
    CreaRigaIva(context(),
                {.chiave = testata.chiave,
                 .pbNotaCredito = registrazione.fattura.notaCredito,
                 .psTipoCausale = registrazione.causale.TipoCausale,
                 .ptDataReg = testata.DataReg,
                 .partita = Fornitore(),
                 .riepilogo = {{.Iva = richiesta_.iva,
                                .imponibile = InMonetaDitta(registrazione.importi.imponibile),
                                .imposta = InMonetaDitta(registrazione.importi.imposta)}}});
    return testata.chiave;
}

ChiaveMovimento ImportazioneFatture::ScriviTestata(const Registrazione& registrazione) {
    const Testata& testata = registrazione.testata;
    PendingRow riga = NuovaTestata(context(), testata);
    ScriviRiferimenti(riga, registrazione);
    riga.ScriviCampo("RagRB", "N").ScriviCampo("OperazRilev", "N");
    // The file does not say which invoice a credit note corrects: it is taken to be of this year.
    if (sameText(testata.Causale, richiesta_.causaleNC))
        riga.ScriviCampo("DataDocOrig", CreaData(31, 12, testata.chiave.anno));
    return SalvaTestata(context(), riga);
}

void ImportazioneFatture::ScriviDettagli(const Registrazione& registrazione) {
    const std::string& segnoPrinc = registrazione.causale.SegnoPrinc;
    const Scorporo& importi = registrazione.importi;
    const auto nuova = [&](int numero, const Partita& partita, std::string_view lato,
                           Currency importo) {
        PendingRow riga = NuovoDettaglio(context(), {.chiave = registrazione.testata.chiave,
                                                     .RigReg = numero,
                                                     .partita = partita,
                                                     .DareAvere = lato,
                                                     .importo = InMonetaDitta(importo)});
        ScriviRiferimenti(riga, registrazione);
        riga.ScriviCampo("FlagPartChiusa", "A");
        return riga;
    };
    const auto opposta = [&](int numero, const CodiceConto& conto, Currency importo,
                             std::string_view forzatura) {
        PendingRow riga =
            nuova(numero, {TipoPartita::generale, conto}, InvertiSegno(segnoPrinc), importo);
        ScriviCPartita(riga, Fornitore());
        riga.ScriviCampo("Forzatura", forzatura).ScriviCampo("ForzaturaMonCor", forzatura);
        return riga;
    };

    const CodiceConto& fornitore = richiesta_.fornitore;
    nuova(1, {DecTipoPart(context(), fornitore), fornitore}, segnoPrinc,
          registrazione.fattura.totale)
        .Aggiorna();

    PendingRow costo = opposta(2, richiesta_.costo, importi.imponibile, SiNo(importi.forzata));
    ScriviImporto(costo, "Imposta", InMonetaDitta(importi.imposta));
    costo.ScriviCampo("Iva", richiesta_.iva).Aggiorna();

    opposta(3, contoIva_, importi.imposta, "I").Aggiorna();
}

} // namespace

EsitoImportazione CaricaFatture(Context& context, const RichiestaFatture& richiesta) {
    return ImportazioneFatture{context, richiesta}.Esegui();
}

} // namespace vatrel
