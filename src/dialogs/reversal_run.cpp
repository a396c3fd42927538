#include "dialogs/reversal_run.h"

#include "dialogs/invoice_reversal.h"
#include "dialogs/run_outcome.h"
#include "journal/invoice_header.h"
#include "platform/text.h"
#include "services/error_log.h"
#include "services/fiscal_years.h"
#include "services/locks.h"

#include <vector>

namespace vatrel {
namespace {

TabrixRecordset Seleziona(Context& context, const SelezioneFatture& selezione) {
    std::string sql = "SELECT Anno, NumRif, PreDoc, NumDoc, DataDoc FROM FatTest"
                      " WHERE Stato = 'C' AND DataDoc >= ? AND DataDoc <= ?";
    std::vector<Value> parametri{selezione.daData, selezione.aData};
    const auto filtra = [&](const char* condizione, const Value& valore) {
        if (IsVuoto(valore))
            return;
        sql += condizione;
        parametri.push_back(valore);
    };
    filtra(" AND FattDocumento = ?", trim(selezione.fattDocumento));
    filtra(" AND NumDoc >= ?", selezione.daNumero);
    filtra(" AND NumDoc <= ?", selezione.aNumero);
    return context.ggDb.ApriRs(
        sql + " ORDER BY DataDoc, COALESCE(PreDoc, ''), COALESCE(NumDoc, 0), Anno, NumRif",
        parametri);
}

bool ChiediConferma(Context& context, int quante) {
    if (quante == 0) {
        context.user.msgCom({.psLabel = "Non ci sono fatture da elaborare"});
        return false;
    }
    constexpr int conferma = 1;
    constexpr int annulla = 2;
    return context.user.msgCom(
               {.psLabel = concat("Fatture contabilizzate da reintegrare: ", quante, CRLF,
                                  "I loro movimenti e le loro scadenze saranno cancellati"),
                .psCom1 = "&Conferma",
                .pvCom2 = "&Annulla",
                .piComDefault = annulla}) == conferma;
}

std::string Nome(const Record& fattura) {
    return NomeFattura(fattura.LeggiCampo<Date>("DataDoc"), LeggiChiaveFattura(fattura));
}

std::string NonReintegrata(const Record& fattura) {
    const RifProtocollo protocollo = ProtocolloDiFattura(fattura);
    return concat("Fattura ", trim(concat(protocollo.prefisso, " ", protocollo.numero)), " del ",
                  Nome(fattura), " non reintegrata:", CRLF);
}

const char* Motivo(EsitoRipristino esito) {
    return esito == EsitoRipristino::MovimentoStampato
               ? "un movimento è già stampato sul libro giornale o sul registro IVA"
               : "una scadenza è già pagata o presentata in distinta";
}

/// The invoice, if it is still posted and of the date that it was selected with. It is read by its
/// key alone, or a server might walk all the invoices of that day.
std::optional<Record> Rileggi(Context& context, const Record& selezionata) {
    const ChiaveFattura chiave = LeggiChiaveFattura(selezionata);
    Record testata =
        context.ggDb
            .ApriRs("SELECT F.Stato, F.PreDoc, F.NumDoc, F.DataDoc, F.GruppoCli, F.MastroCli, "
                    "F.ContoCli,"
                    " D.Segno, D.Causale, D.CausaleSosp"
                    " FROM FatTest F LEFT JOIN FattDocumenti D ON D.FattDocumento = F.FattDocumento"
                    " WHERE F.Anno = ? AND F.NumRif = ?",
                    {chiave.anno, chiave.numRif})
            .PrimoRecord();
    if (!sameText(testata.LeggiCampo("Stato"), StatoFattura::contabilizzata) ||
        testata.LeggiCampo<Date>("DataDoc") != selezionata.LeggiCampo<Date>("DataDoc"))
        return std::nullopt;
    return testata;
}

/// False when the run has to stop.
bool Reintegra(Context& context, const Record& selezionata, ErrorLog& erroriLock) {
    const EsercizioDellaData esercizio =
        ControllaDataEsercizio(context, selezionata.LeggiCampo<Date>("DataDoc"));
    if (!esercizio.aperto()) {
        context.user.msgCom({.psLabel = "Data fattura non valida: " + Nome(selezionata)});
        return false;
    }

    const ChiaveFattura chiave = LeggiChiaveFattura(selezionata);
    std::optional<Lock> lock = BloccaConRiprova(context,
                                                {.chiave = LockDi(chiave),
                                                 .psOggetto = "La fattura",
                                                 .psNumero = Nome(selezionata),
                                                 .psGestione = GestioneLock::ripristino},
                                                erroriLock);
    if (!lock)
        return false;
    const std::optional<Record> testata = Rileggi(context, selezionata);
    if (!testata)
        return true;

    const std::optional<EsitoRipristino> esito =
        dialogs::RipristinaFattura(context, {chiave, esercizio.anno, *testata}, *lock, erroriLock);
    lock.reset();
    if (esito && *esito != EsitoRipristino::Consentito)
        context.user.msgCom({.psLabel = NonReintegrata(selezionata) + Motivo(*esito)});
    return esito.has_value();
}

void ReintegraTutte(Context& context, const TabrixRecordset& fatture, ErrorLog& erroriLock) {
    const BusyPointer attesa{context.user};
    constexpr const char* titolo = "Reintegro fatture / Cancellazione scadenze";
    const auto avanzamento = context.user.NuovoAvanzamento();
    avanzamento->Avvia(titolo,
                       "Reintegro Fatture a stato di non contabilizzato e cancellazione scadenze");
    avanzamento->Passo(0, titolo);
    avanzamento->ImpostaTotale(fatture.Conteggio());

    int fatte = 0;
    for (const Record& fattura : fatture) {
        avanzamento->Passo(++fatte, {});
        try {
            if (!Reintegra(context, fattura, erroriLock))
                break;
        } catch (const Error& errore) {
            context.user.MsgErrfrm(errore, NonReintegrata(fattura));
            break;
        }
    }
}

} // namespace

bool scDeContabFat::LanciaDeContab(const SelezioneFatture& selezione) {
    bool avviato = false;
    dialogs::EseguiEConcludi(context_, {.errori = "(reintegro fatt.) Errori: "},
                             [&](dialogs::Rapporto& rapporto) {
                                 const TabrixRecordset fatture = Seleziona(context_, selezione);
                                 avviato = ChiediConferma(context_, fatture.Conteggio());
                                 if (avviato)
                                     ReintegraTutte(context_, fatture, rapporto.errori);
                             });
    return avviato;
}

} // namespace vatrel
