#include "posting/movimento_principale.h"

#include "context/settings.h"
#include "platform/text.h"

#include <algorithm>
#include <iterator>

namespace vatrel::posting {
namespace {

namespace Forzatura {
constexpr const char* nessuna = "N";
constexpr const char* ivaForzata = "S";
constexpr const char* contoIva = "I";
} // namespace Forzatura

/// A VAT line's key, cut into the VAT code and, under the margin scheme, the used good.
struct ChiaveIva {
    explicit ChiaveIva(const std::string& chiave) {
        const auto separatore = chiave.find(separatoreBeneUsato);
        codice = chiave.substr(0, separatore);
        if (separatore != std::string::npos)
            beneUsato = chiave.substr(separatore + separatoreBeneUsato.size());
    }

    std::string codice;
    std::optional<std::string> beneUsato;
};

/// The same VAT line in the movement's currency.
const scIva& Gemella(const Documento& documento, const scIva& linea) {
    return documento.PiedeDi(documento.causale).ogIve.ogIva(linea.osIva);
}

/// The footer's VAT lines, without the document's sign.
std::vector<RigaIva> LineeIva(const Documento& documento) {
    std::vector<RigaIva> righe;
    for (const scIva& linea : documento.pgPiede.ogIve.ocCollIva) {
        const scIva& gemella = Gemella(documento, linea);
        righe.push_back({.cliente = documento.cliente(),
                         .Iva = ChiaveIva{linea.osIva}.codice,
                         .imponibile = {gemella.odImpon, linea.odImpon},
                         .imposta = {gemella.odImpos, linea.odImpos}});
    }
    return righe;
}

/// A retail sale enters the register as one line, under the company's code for such sales.
RigaIva LineaAlDettaglio(const Context& context, const Documento& documento) {
    RigaIva totale{.cliente = documento.cliente(),
                   .Iva = LeggiVarGlob(context, "Fat.CodIvaFattDett")};
    for (const RigaIva& linea : LineeIva(documento)) {
        totale.imponibile = totale.imponibile + linea.imponibile;
        totale.imposta = totale.imposta + linea.imposta;
    }
    return totale;
}

/// Its revenue and VAT are booked with the day's receipts, so the total only changes customer.
Riga RigaCorrispettivi(const Context& context, const Documento& documento, const RigaIva& totale) {
    return {.partita = Partita{TipoPartita::cliente, LeggiContoCauCon(context, "CliCorr")},
            .contropartita = documento.cliente(),
            .lato = Opposto(documento.latoCliente()),
            .importo = totale.imponibile + totale.imposta,
            .imposta = totale.imposta,
            .impostaIndetr = totale.imposta,
            .Iva = totale.Iva,
            .Forzatura = Forzatura::ivaForzata,
            .BlackList = documento.fattura.cliente.BlackList};
}

/// One row for each VAT line, account, cost centre and competence.
std::vector<Riga> RigheRicavi(const Documento& documento) {
    std::vector<Riga> righe;
    for (const scIva& linea : documento.pgPiede.ogIve.ocCollIva) {
        const ChiaveIva chiave{linea.osIva};
        const scIva& gemella = Gemella(documento, linea);
        for (const scControP& conto : linea.ocCollControPte) {
            for (const scControPCDCComp& voce : conto.ocCdcCompetenza) {
                const scControPCDCComp& inMoneta =
                    gemella.ogCdcComp({conto.osConto, voce.osCentroDiCosto, voce.osCompetenza});
                righe.push_back(
                    {.partita = Generale(conto.osConto),
                     .contropartita = documento.cliente(),
                     .lato = Opposto(documento.latoCliente()),
                     .importo = {inMoneta.odImpon, voce.odImpon},
                     .imposta = {inMoneta.odImpos, voce.odImpos},
                     .Iva = chiave.codice,
                     .BeneUsato = chiave.beneUsato,
                     .Forzatura = linea.obForzato ? Forzatura::ivaForzata : Forzatura::nessuna,
                     .CentroDiCosto = voce.osCentroDiCosto,
                     .competenza = voce.osCompetenza,
                     .BlackList = documento.fattura.cliente.BlackList});
            }
        }
    }
    return righe;
}

/// An invoice that is worth nothing still keeps its last revenue row.
void TogliRicaviAZero(std::vector<Riga>& righe) {
    const auto aZero = [](const Riga& riga) { return riga.importo.mon.isZero(); };
    if (!std::ranges::all_of(righe, aZero))
        std::erase_if(righe, aZero);
    else if (!righe.empty())
        righe.erase(righe.begin(), righe.end() - 1);
}

void AggiungiRicavi(const Context& context, const Documento& documento, std::vector<Riga>& righe) {
    std::vector<Riga> ricavi = RigheRicavi(documento);
    if (IsSi(LeggiParPersonale(context, "Fatture", "NonImportoZero")))
        TogliRicaviAZero(ricavi);
    std::ranges::move(ricavi, std::back_inserter(righe));
}

void AggiungiIva(const Context& context, const Documento& documento, const RegimeIva& regime,
                 std::vector<Riga>& righe) {
    const Valore iva = documento.Totale(documento.causale, &Piede::odTotIva);
    if (iva.conto.isZero() || documento.contoIva.gruppo.empty())
        return;
    const Partita contoIva = Generale(documento.contoIva);
    const Partita cliente = documento.cliente();
    const Lato lato = documento.latoCliente();
    // Under split payment the VAT is recorded, and at once taken off what the customer owes.
    if (documento.splitPayment) {
        righe.push_back(
            {.partita = contoIva, .contropartita = cliente, .lato = lato, .importo = iva});
        righe.push_back(
            {.partita = cliente, .contropartita = contoIva, .lato = Opposto(lato), .importo = iva});
    }
    righe.push_back(
        {.partita = regime.perCassa ? Generale(LeggiContoCauCon(context, "IvaCassaC")) : contoIva,
         .contropartita = cliente,
         .lato = Opposto(lato),
         .importo = iva,
         .Forzatura = Forzatura::contoIva});
}

/// The cents by which the converted revenues miss their VAT lines. They do not exist in the
/// invoice's own currency.
void AggiungiDifferenzaCambi(const Context& context, const Documento& documento,
                             std::vector<Riga>& righe) {
    const Currency differenza = documento.pdDiffCambi;
    if (differenza.isZero())
        return;
    const Lato lato = documento.latoCliente();
    righe.push_back({.partita = Generale(LeggiContoCauCon(context, "Arr")),
                     .contropartita = documento.cliente(),
                     .lato = differenza.isPositive() ? Opposto(lato) : lato,
                     .importo = {documento.causale.inValuta() ? Currency{} : differenza.abs(),
                                 differenza.abs()},
                     .BlackList = documento.fattura.cliente.BlackList});
}

Movimento Testata(const Context& context, const Documento& documento, const RegimeIva& regime) {
    constexpr std::size_t lunghezzaDescrizione = 30;
    const Fattura& fattura = documento.fattura;
    Movimento movimento = documento.NuovoMovimento(context, documento.causale);
    movimento.documento = DocumentoRegistrato(documento);
    if (IsSi(LeggiParPersonale(context, "Fatture", "DescAgg")))
        movimento.DescrAgg = left(fattura.RifCli, lunghezzaDescrizione);
    movimento.principale = {.Pagamento = fattura.pagamento.Pagamento,
                            .documentoOrig = fattura.documentoOrig,
                            .PeriodoIva = regime.periodo,
                            .AnnoIva = regime.anno,
                            .RagRB = fattura.RagRB,
                            .Banca = fattura.Banca,
                            .RifAnniPrec = fattura.RifAnniPrec,
                            .BlackList = fattura.cliente.BlackList,
                            .Contratto = fattura.Contratto,
                            .CIG = fattura.CIG,
                            .CUP = fattura.CUP,
                            .IvaPerCassa = regime.perCassa};
    return movimento;
}

} // namespace

RifDocumento DocumentoRegistrato(const Documento& documento) {
    const RifDocumento orig = documento.fattura.documentoOrig.riferimento();
    const bool corretto = documento.causale.NotaVar && documento.copiaOrigInDoc &&
                          !orig.prefisso.empty() && !IsVuoto(orig.numero) && orig.data;
    RifDocumento registrato = corretto ? orig : documento.fattura.documento();
    // A number is booked without leading zeros, as the movement that it names was.
    if (registrato.numero.find_first_not_of("0123456789") == std::string::npos)
        registrato.numero.erase(0, registrato.numero.find_first_not_of('0'));
    return registrato;
}

Movimento MovimentoPrincipale(const Context& context, const Documento& documento,
                              const RegimeIva& regime) {
    Movimento movimento = Testata(context, documento, regime);
    movimento.righe.push_back({.partita = documento.cliente(),
                               .lato = documento.latoCliente(),
                               .importo = documento.Totale(documento.causale, &Piede::odTotFattura),
                               .BlackList = documento.fattura.cliente.BlackList});
    if (documento.fattura.alDettaglio) {
        movimento.righeIva = {LineaAlDettaglio(context, documento)};
        movimento.righe.push_back(RigaCorrispettivi(context, documento, movimento.righeIva[0]));
    } else {
        movimento.righeIva = LineeIva(documento);
        AggiungiRicavi(context, documento, movimento.righe);
        AggiungiIva(context, documento, regime, movimento.righe);
        AggiungiDifferenzaCambi(context, documento, movimento.righe);
    }
    if (documento.fattura.notaDiCredito()) {
        for (RigaIva& riga : movimento.righeIva) {
            riga.imponibile = -riga.imponibile;
            riga.imposta = -riga.imposta;
        }
    }
    return movimento;
}

} // namespace vatrel::posting
