#include "dialogs/transfer_run.h"

#include "context/transaction.h"
#include "dialogs/run_outcome.h"
#include "journal/due_dates.h"
#include "journal/movement_fields.h"
#include "journal/transfer.h"
#include "platform/text.h"
#include "services/error_log.h"
#include "services/locks.h"

#include <set>

namespace vatrel {
namespace {

class TrasferimentoArchivio {
public:
    TrasferimentoArchivio(Context& context, const RichiestaAggiornaMov& richiesta,
                          dialogs::Rapporto& rapporto)
        : context_{context},
          richiesta_{richiesta}, errori_{rapporto.errori}, respinti_{rapporto.avvisi} {}

    void Esegui() {
        // To the transfer a number of 0 or less is no bound: it would move the whole year. A
        // movement without a date is in no interval, but it is shown, so that it can be mended.
        const TabrixRecordset movimenti = context_.ggDb.ApriRs(
            "SELECT Anno, NumReg FROM MovPnTesFatt"
            " WHERE (DataReg <= ? OR DataReg IS NULL) AND NumReg > 0 ORDER BY Anno, NumReg",
            {richiesta_.finoAData});
        if (movimenti.Vuoto()) {
            context_.user.msgCom({.psLabel = nessunMovimento});
            return;
        }

        const BusyPointer attesa{context_.user};
        const auto avanzamento = context_.user.NuovoAvanzamento();
        avanzamento->Avvia("Trasferimento movimenti", "Trasferimento in contabilità dei movimenti");
        avanzamento->ImpostaTotale(movimenti.Conteggio());
        int fatti = 0;
        for (const Record& movimento : movimenti) {
            avanzamento->Passo(++fatti, {});
            const ChiaveMovimento chiave = LeggiChiaveMovimento(movimento);
            std::optional<Lock> lock = BloccaConRiprova(context_,
                                                        {.chiave = LockDi(Archivio::Lavoro, chiave),
                                                         .psOggetto = "Il Movimento ",
                                                         .psGestione = GestioneLock::trasferimento},
                                                        errori_);
            if (!lock)
                break;
            Trasferisci(chiave, std::move(*lock));
        }
    }

private:
    void Trasferisci(ChiaveMovimento chiave, Lock lock) {
        // The work archive gives its numbers again: this one may be another movement's by now.
        const TabrixRecordset testata = context_.ggDb.ApriRs(
            "SELECT AnnoFat, NumRifFat FROM MovPnTesFatt"
            " WHERE Anno = ? AND NumReg = ? AND (DataReg <= ? OR DataReg IS NULL)",
            {chiave.anno, chiave.numReg, richiesta_.finoAData});
        const ChiaveFattura fattura = FatturaDiMovimento(testata.PrimoRecord());
        if (testata.Vuoto() || fattureFerme_.contains(fattura))
            return;

        try {
            const EsitoTrasferimento esito = TrasferisciESblocca(chiave, lock);
            for (const ErrorLog& errori : esito.erroriScadenze)
                MostraErroriScadenze(context_, errori);
            for (const journal::Difetto& difetto : esito.difetti)
                Respingi(difetto);
            if (esito.piNerr > 0)
                Ferma(chiave, fattura, 0, esito.psErr);
            else if (esito.inContabilizzazione > 0)
                Ferma(chiave, fattura, 0, "la fattura è ancora in contabilizzazione");
        } catch (const Error& errore) {
            Ferma(chiave, fattura, errore.number(), errore.description());
        }
    }

    /// The lock goes with the movement, or it might be left on the next one to get that number.
    EsitoTrasferimento TrasferisciESblocca(ChiaveMovimento chiave, Lock& lock) {
        Transaction transaction{context_};
        EsitoTrasferimento esito =
            ContabMovPn(context_, {.piAnno = chiave.anno,
                                   .plNumRegDa = chiave.numReg,
                                   .plNumRegA = chiave.numReg,
                                   .pbMantieniNumero = richiesta_.mantieniNumero});
        if (esito.piNerr == 0)
            lock.SbloccaEConferma(transaction);
        return esito;
    }

    /// The movement stays in the work archive, and the rest of its invoice with it.
    void Ferma(ChiaveMovimento chiave, ChiaveFattura fattura, int numero, std::string_view motivo) {
        std::string movimento = concat("Movimento ", chiave.anno, "/", chiave.numReg);
        if (fattura.numRif != 0) {
            fattureFerme_.insert(fattura);
            movimento += " della fattura " + fattura.testo();
        }
        errori_.add(numero, concat(movimento, " non trasferito: ", trim(motivo), CRLF));
    }

    /// What the journal may not take stays in the work archive, with the rest of its invoice,
    /// which the transfer holds back. That is no error of the run's.
    void Respingi(const journal::Difetto& difetto) { respinti_ += RestaInArchivio(difetto) + CRLF; }

    Context& context_;
    const RichiestaAggiornaMov& richiesta_;
    ErrorLog& errori_;
    std::string& respinti_;
    std::set<ChiaveFattura> fattureFerme_;
};

} // namespace

void AggiornaMov(Context& context, const RichiestaAggiornaMov& richiesta) {
    dialogs::EseguiEConcludi(context, concat("(trasferimento movimenti) Errori: ", CRLF),
                             [&](dialogs::Rapporto& rapporto) {
                                 TrasferimentoArchivio{context, richiesta, rapporto}.Esegui();
                             });
}

} // namespace vatrel
