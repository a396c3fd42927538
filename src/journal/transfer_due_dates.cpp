#include "journal/transfer_due_dates.h"

#include "context/decodifica.h"
#include "journal/amount_due.h"
#include "journal/deductions.h"
#include "journal/posting_settings.h"
#include "platform/text.h"
#include "services/currencies.h"

namespace vatrel::journal {
namespace {

/// A sale, a purchase or an unpaid bill, with terms of payment.
bool HaScadenze(const MovimentoDaTrasferire& movimento) {
    return !IsVuoto(movimento.testata.LeggiCampo("Pagamento")) &&
           (isOneOf(movimento.causale.TipoCausale, {"A", "AS", "V", "VS"}) ||
            movimento.causale.RegInsoluto);
}

Record LeggiPagamento(Context& context, const std::string& codice) {
    return context.ggDb
        .ApriRs("SELECT PagTipi.RegIncAut, Pagamenti.PagTipo, Pagamenti.ScadValuta,"
                " Pagamenti.NumScad"
                " FROM Pagamenti LEFT JOIN PagTipi ON PagTipi.PagTipo = Pagamenti.PagTipo"
                " WHERE Pagamenti.Pagamento = ?",
                {codice})
        .PrimoRecord();
}

ValutaScadenze ValutaDi(Context& context, const Record& testata, bool inValuta) {
    const double cambio = testata.LeggiCampo<double>("Cambio");
    if (!inValuta)
        return {context.gsMonetaDitta, context.giDecMonetaDitta, context.gsOperCambio, cambio};

    const std::string codice = testata.LeggiCampo("Moneta");
    const DatiMoneta moneta = LeggiMoneta(context, codice);
    return {codice, moneta.NumDec, moneta.Operatore, cambio};
}

} // namespace

ScadenzeDelTrasferimento::ScadenzeDelTrasferimento(Context& context,
                                                   const RichiestaTrasferimento& richiesta)
    : context_{context}, richiesta_{richiesta},
      giaScritte_{LeggiModoContabilizzazione(context).scadenzeDaRicollegare()} {}

ErrorLog ScadenzeDelTrasferimento::Registra(const MovimentoDaTrasferire& movimento,
                                            int numero) const {
    if (!richiesta_.pbScadenze || !HaScadenze(movimento) || Ricollega(movimento, numero))
        return {};

    const bool forzate = richiesta_.pbForzaScadenze;
    if (!forzate && !movimento.causale.registroVendite())
        return {};
    const Record pagamento = LeggiPagamento(context_, movimento.testata.LeggiCampo("Pagamento"));
    const bool giaIncassato = !forzate && IsSi(pagamento.LeggiCampo("RegIncAut"));
    if (giaIncassato || pagamento.LeggiCampo<int>("NumScad") < 0)
        return {};
    return Crea(movimento, numero, pagamento);
}

// True when the due dates are the posting's. The company may have changed its settings while the
// movement waited: rows that name it are its own all the same, and must not be written again.
bool ScadenzeDelTrasferimento::Ricollega(const MovimentoDaTrasferire& movimento, int numero) const {
    const ChiaveFattura fattura = FatturaDiMovimento(movimento.testata);
    const bool giaContabilizzata = fattura.numRif != 0 && fattura != richiesta_.fattura;
    const bool ordinario = richiesta_.psArchivio == Archivio::PrimaNota &&
                           !richiesta_.pbSoloScadenze && !richiesta_.pbForzaScadenze;
    if (!ordinario || !(giaScritte_ || giaContabilizzata))
        return false;

    const bool trovate = AggiornaNumRegScadenze(
        context_, {.piAnnoReg = richiesta_.piAnno,
                   .protocollo = LeggiProtocollo(movimento.testata),
                   .conto = LeggiPartita(movimento.righe.PrimoRecord()).codice,
                   .numRegArchivio = movimento.chiave.numReg,
                   .plNumReg = numero,
                   .soloSeLoCitano = !giaScritte_});
    return trovate || giaScritte_;
}

ErrorLog ScadenzeDelTrasferimento::Crea(const MovimentoDaTrasferire& movimento, int numero,
                                        const Record& pagamento) const {
    const Record& testata = movimento.testata;
    const bool inValuta =
        !sameText(pagamento.LeggiCampo("ScadValuta"), "N") && movimento.causale.inValuta();
    const ValutaScadenze valuta = ValutaDi(context_, testata, inValuta);
    const Dovuto dovuto = CalcolaDovuto(context_, movimento, inValuta);
    const Currency detrazioni = CalcolaDetrazioni(context_, richiesta_, movimento, dovuto, valuta);

    const Record conto = Decodifica(context_, dovuto.partita.codice).PrimoRecord();
    const Record& datiBancari = richiesta_.pbForzaScadenze ? conto : testata;
    const ChiaveFattura fattura = FatturaDiMovimento(testata);

    return CreaScadenze(context_,
                        {.piAnno = richiesta_.piAnno,
                         .piAnnoReg = richiesta_.piAnno,
                         .plNumReg = NumRegScadenze(richiesta_.psArchivio, numero),
                         .pdTotale = dovuto.totale - detrazioni,
                         .pdIva = dovuto.iva,
                         .pdImportoFatt = dovuto.totale,
                         .psSegno = dovuto.inDare ? "+" : "-",
                         .valuta = valuta,
                         .spese = SpeseSue(fattura) ? richiesta_.spese : SpeseScadenze{},
                         .psPagamento = testata.LeggiCampo("Pagamento"),
                         .psPagTipo = pagamento.LeggiCampo("PagTipo"),
                         .psScadValuta = pagamento.LeggiCampo("ScadValuta"),
                         .partita = dovuto.partita,
                         .psBancaCF = richiesta_.pvBanca.value_or(datiBancari.LeggiCampo("Banca")),
                         .psCCorrente = conto.LeggiCampo("CCorrente"),
                         .psRagRB = richiesta_.pvRagRB.value_or(datiBancari.LeggiCampo("RagRB")),
                         .documento = LeggiDocumento(testata),
                         .protocollo = LeggiProtocollo(testata),
                         .psCausale = movimento.causale.codice,
                         .psCIG = testata.LeggiCampo("CIG"),
                         .psCUP = testata.LeggiCampo("CUP"),
                         .pbInsoluto = movimento.causale.RegInsoluto,
                         .fattura = fattura});
}

bool ScadenzeDelTrasferimento::SpeseSue(ChiaveFattura fattura) const {
    return !richiesta_.fattura || fattura == richiesta_.fattura;
}

} // namespace vatrel::journal
