#include "journal/transfer_due_dates.h"

#include "context/decodifica.h"
#include "footer/calc_piede_fat.h"
#include "journal/amount_due.h"
#include "journal/automatic_collection.h"
#include "journal/deductions.h"
#include "journal/posting_settings.h"
#include "platform/conversions.h"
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

/// The term whole, as its schedule reads it too, with the account and causal of its kind.
TabrixRecordset LeggiPagamento(Context& context, const std::string& codice) {
    return context.ggDb.ApriRs(
        "SELECT Pagamenti.*, PagTipi.RegIncAut, PagTipi.Gruppo, PagTipi.Mastro, PagTipi.Conto,"
        " PagTipi.Causale FROM Pagamenti LEFT JOIN PagTipi ON PagTipi.PagTipo = Pagamenti.PagTipo"
        " WHERE Pagamenti.Pagamento = ?",
        {codice});
}

/// An invoice of ours is collected with its posting when the posting could book the collection.
/// Any other movement comes with its payment as it was recorded elsewhere, and the payment kind
/// alone tells.
bool GiaIncassato(const Context& context, const MovimentoDaTrasferire& movimento,
                  const Record& pagamento) {
    const bool RegIncAut = IsSi(pagamento.LeggiCampo("RegIncAut"));
    if (FatturaDiMovimento(movimento.testata).numRif == 0)
        return RegIncAut;
    return IncassoAutomatico(context, {.RegIncAut = RegIncAut,
                                       .conto = LeggiConto(pagamento),
                                       .causale = pagamento.LeggiCampo("Causale")})
        .has_value();
}

ValutaScadenze ValutaDi(Context& context, const Record& testata, bool inValuta) {
    const double cambio = testata.LeggiCampo<double>("Cambio");
    if (!inValuta)
        return {context.gsMonetaDitta, context.giDecMonetaDitta, context.gsOperCambio, cambio};

    const std::string codice = testata.LeggiCampo("Moneta");
    const DatiMoneta moneta = LeggiMoneta(context, codice);
    return {codice, moneta.NumDec, moneta.Operatore, cambio};
}

/// The collection charges of the invoice's instalments, as its posting gave them. Only a charge row
/// makes them, and a footer that had to be converted into another currency has none.
SpeseScadenze SpeseDelPiede(Context& context, ChiaveFattura fattura, const ValutaScadenze& valuta) {
    const auto addebitata = context.ggDb.ApriRs(
        "SELECT F.Moneta FROM FatTest F WHERE F.Anno = ? AND F.NumRif = ?"
        " AND EXISTS (SELECT 1 FROM FatSpese S WHERE S.Anno = F.Anno AND S.NumRif = F.NumRif"
        " AND UPPER(S.TipoAddebito) = 'T')",
        {fattura.anno, fattura.numRif});
    if (addebitata.Vuoto() || !sameText(addebitata.LeggiCampo("Moneta"), valuta.psMoneta))
        return {};
    const Piede piede =
        scCalcPiedeFat{context}.CalcPiedeFat({.piAnno = fattura.anno, .plNumRif = fattura.numRif});
    if (piede.oiNumErrori > 0)
        throw Error{errors::internal,
                    concat("Errori nel calcolo piede della fattura: ", CRLF, piede.osErrori)};
    if (piede.odSpeseScad.empty())
        return {};
    return SpeseIncluse{piede.odSpeseScad};
}

/// Its posting is over; until then it is the posting that writes its due dates.
bool Contabilizzata(Context& context, ChiaveFattura fattura) {
    return sameText(context.ggDb
                        .ApriRs("SELECT Stato FROM FatTest WHERE Anno = ? AND NumRif = ?",
                                {fattura.anno, fattura.numRif})
                        .LeggiCampo("Stato"),
                    "C");
}

/// A variation note may be booked under the document that it corrects; its instalments are still
/// counted from its own date, which its protocol keeps.
struct Documenti {
    RifDocumento proprio;
    RifDocumento corretto;
    bool sottoIlCorretto = false;
};

Documenti DocumentiDi(const Record& testata, const Causale& causale) {
    const RifDocumento registrato = LeggiDocumento(testata);
    const RifDocumento orig{testata.LeggiCampo("PreDocOrig"), testata.LeggiCampo("NumDocOrig"),
                            testata.LeggiCampo<Date>("DataDocOrig")};
    const auto senzaZeri = [](const std::string& numero) {
        return numero.substr(std::min(numero.find_first_not_of('0'), numero.size()));
    };
    const bool sottoIlCorretto = causale.NotaVar && !orig.prefisso.empty() && orig.data &&
                                 sameText(registrato.prefisso, orig.prefisso) &&
                                 senzaZeri(registrato.numero) == senzaZeri(orig.numero) &&
                                 registrato.data == orig.data;
    if (!sottoIlCorretto)
        return {registrato, {}, false};
    const RifProtocollo protocollo = LeggiProtocollo(testata);
    return {
        {protocollo.prefisso, NumeroInTesto(protocollo.numero), protocollo.data}, registrato, true};
}

} // namespace

ScadenzeDelTrasferimento::ScadenzeDelTrasferimento(Context& context,
                                                   const RichiestaTrasferimento& richiesta)
    : context_{context}, richiesta_{richiesta},
      giaScritte_{LeggiModoContabilizzazione(context).scadenzeDaRicollegare()} {}

ErrorLog ScadenzeDelTrasferimento::Registra(const MovimentoDaTrasferire& movimento, int numero,
                                            const Insieme& insieme) const {
    if (!richiesta_.pbScadenze || !HaScadenze(movimento) || Ricollega(movimento, numero))
        return {};

    const bool forzate = richiesta_.pbForzaScadenze;
    if (!forzate && !movimento.causale.registroVendite())
        return {};
    const TabrixRecordset pagamento =
        LeggiPagamento(context_, movimento.testata.LeggiCampo("Pagamento"));
    const bool giaIncassato =
        !forzate && GiaIncassato(context_, movimento, pagamento.PrimoRecord());
    if (giaIncassato || pagamento.LeggiCampo<int>("NumScad") < 0)
        return {};
    return Crea(movimento, numero, insieme, pagamento);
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
        context_, {.piAnnoReg = movimento.chiave.anno,
                   .protocollo = LeggiProtocollo(movimento.testata),
                   .conto = LeggiPartita(movimento.righe.PrimoRecord()).codice,
                   .numRegArchivio = movimento.chiave.numReg,
                   .plNumReg = numero,
                   .soloSeLoCitano = !giaScritte_});
    // An invoice posted before the company asked for due dates at posting has none to relink.
    return trovate || (giaScritte_ && !(fattura.numRif != 0 && Contabilizzata(context_, fattura)));
}

// The caller's invoice's customer as the caller read it, unless the bank comes from the account;
// any other account, with the schedule's fields too, in one statement.
ScadenzeDelTrasferimento::ContoLetto
ScadenzeDelTrasferimento::LeggiContoDelPartner(const CodiceConto& codice,
                                               ChiaveFattura fattura) const {
    const std::optional<ContoDellaFattura>& letto = richiesta_.contoDellaFattura;
    if (letto && fattura == richiesta_.fattura && !richiesta_.pbForzaScadenze &&
        sameText(letto->codice.gruppo, codice.gruppo) &&
        sameText(letto->codice.mastro, codice.mastro) &&
        sameText(letto->codice.conto, codice.conto))
        return {.CCorrente = letto->CCorrente, .mesiEsclusi = letto->mesiEsclusi};
    TabrixRecordset righe = Decodifica(context_, codice);
    if (righe.Vuoto())
        return {}; // the schedule names the missing account
    Record riga = std::move(righe).PrimoRecord();
    ContoLetto conto{.CCorrente = riga.LeggiCampo("CCorrente"),
                     .mesiEsclusi = LeggiMesiEsclusi(riga)};
    conto.riga = std::move(riga);
    return conto;
}

ErrorLog ScadenzeDelTrasferimento::Crea(const MovimentoDaTrasferire& movimento, int numero,
                                        const Insieme& insieme,
                                        const TabrixRecordset& pagamento) const {
    const Record& testata = movimento.testata;
    const bool inValuta =
        !sameText(pagamento.LeggiCampo("ScadValuta"), "N") && movimento.causale.inValuta();
    const ValutaScadenze valuta = ValutaDi(context_, testata, inValuta);
    const Dovuto dovuto = CalcolaDovuto(context_, movimento, inValuta);
    const Currency detrazioni =
        CalcolaDetrazioni(context_, richiesta_, {movimento, insieme}, dovuto, valuta);

    const ChiaveFattura fattura = FatturaDiMovimento(testata);
    const ContoLetto conto = LeggiContoDelPartner(dovuto.partita.codice, fattura);
    const Documenti documento = DocumentiDi(testata, movimento.causale);
    // Forced due dates take the bank from the account, none when it is not in the chart.
    const auto bancari = [&](std::string_view campo) {
        if (!richiesta_.pbForzaScadenze)
            return testata.LeggiCampo(campo);
        return conto.riga ? conto.riga->LeggiCampo(campo) : std::string{};
    };

    return CreaScadenze(context_, {.piAnno = movimento.chiave.anno,
                                   .piAnnoReg = movimento.chiave.anno,
                                   .plNumReg = NumRegScadenze(richiesta_.psArchivio, numero),
                                   .pdTotale = dovuto.totale + dovuto.ivaAlloStato - detrazioni,
                                   .pdIva = dovuto.iva,
                                   .pdImportoFatt = dovuto.totale + dovuto.ivaAlloStato,
                                   .psSegno = dovuto.inDare ? "+" : "-",
                                   .pbSplitPaym = !dovuto.ivaAlloStato.isZero(),
                                   .valuta = valuta,
                                   .spese = SpeseDi(fattura, valuta),
                                   .psPagamento = testata.LeggiCampo("Pagamento"),
                                   .psPagTipo = pagamento.LeggiCampo("PagTipo"),
                                   .psScadValuta = pagamento.LeggiCampo("ScadValuta"),
                                   .partita = dovuto.partita,
                                   .psBancaCF = richiesta_.pvBanca.value_or(bancari("Banca")),
                                   .psCCorrente = conto.CCorrente,
                                   .psRagRB = richiesta_.pvRagRB.value_or(bancari("RagRB")),
                                   .documento = documento.proprio,
                                   .documentoOrig = documento.corretto,
                                   .psNotaVar = movimento.causale.NotaVar,
                                   .pbCopiaOrigInDoc = documento.sottoIlCorretto,
                                   .protocollo = LeggiProtocollo(testata),
                                   .psCausale = movimento.causale.codice,
                                   .psCIG = testata.LeggiCampo("CIG"),
                                   .psCUP = testata.LeggiCampo("CUP"),
                                   .pbInsoluto = movimento.causale.RegInsoluto,
                                   .fattura = fattura,
                                   .fatturaSenzaScadenze = richiesta_.fatturaSenzaScadenze &&
                                                           fattura == richiesta_.fattura,
                                   .rigaPagamento = pagamento,
                                   .mesiEsclusi = conto.mesiEsclusi});
}

// The caller knows the charges of its own invoice. Those of another are in its footer; those of a
// movement that is no invoice's are whatever the caller gives for all.
SpeseScadenze ScadenzeDelTrasferimento::SpeseDi(ChiaveFattura fattura,
                                                const ValutaScadenze& valuta) const {
    if (fattura == richiesta_.fattura)
        return richiesta_.spese;
    if (fattura.numRif != 0 && std::holds_alternative<std::monostate>(richiesta_.spese))
        return SpeseDelPiede(context_, fattura, valuta);
    return richiesta_.fattura ? SpeseScadenze{} : richiesta_.spese;
}

} // namespace vatrel::journal
