#include "dialogs/transfer_run.h"

#include "context/transaction.h"
#include "dialogs/run_outcome.h"
#include "journal/due_dates.h"
#include "journal/movement_fields.h"
#include "journal/transfer.h"
#include "platform/text.h"
#include "services/error_log.h"
#include "services/locks.h"

#include <span>
#include <vector>

namespace vatrel {
namespace {

class TrasferimentoArchivio {
public:
    TrasferimentoArchivio(Context& context, const RichiestaAggiornaMov& richiesta,
                          dialogs::Rapporto& rapporto)
        : context_{context},
          richiesta_{richiesta}, errori_{rapporto.errori}, respinti_{rapporto.avvisi} {}

    void Esegui() {
        const std::vector<GruppoDiMovimenti> gruppi = Seleziona();
        if (gruppi.empty()) {
            context_.user.msgCom({.psLabel = nessunMovimento});
            return;
        }

        const BusyPointer attesa{context_.user};
        const auto avanzamento = context_.user.NuovoAvanzamento();
        avanzamento->Avvia("Trasferimento movimenti", "Trasferimento in contabilità dei movimenti");
        int totale = 0;
        for (const GruppoDiMovimenti& gruppo : gruppi)
            totale += static_cast<int>(gruppo.movimenti.size());
        avanzamento->ImpostaTotale(totale);
        int fatti = 0;
        for (const GruppoDiMovimenti& gruppo : gruppi) {
            std::vector<Lock> locks;
            for (const ChiaveMovimento chiave : gruppo.movimenti) {
                avanzamento->Passo(++fatti, {});
                std::optional<Lock> lock =
                    BloccaConRiprova(context_,
                                     {.chiave = LockDi(Archivio::Lavoro, chiave),
                                      .psOggetto = "Il Movimento ",
                                      .psGestione = GestioneLock::trasferimento},
                                     errori_);
                // The movements of the invoice that are locked already are let go with it.
                if (!lock)
                    return;
                locks.push_back(std::move(*lock));
            }
            Trasferisci(gruppo, locks);
        }
    }

private:
    /// The invoices that have a movement up to the date, each with all of its movements, and the
    /// movements of no invoice up to the date. A movement without a date is in no interval, but it
    /// is taken, so that it can be named and mended.
    std::vector<GruppoDiMovimenti> Seleziona() {
        return RaggruppaPerFattura(context_.ggDb.ApriRs(
            "SELECT M.Anno, M.NumReg, M.AnnoFat, M.NumRifFat FROM MovPnTesFatt M"
            " WHERE M.DataReg <= ? OR M.DataReg IS NULL OR (M.NumRifFat <> 0 AND EXISTS"
            " (SELECT 1 FROM MovPnTesFatt F WHERE F.AnnoFat = M.AnnoFat"
            " AND F.NumRifFat = M.NumRifFat AND (F.DataReg <= ? OR F.DataReg IS NULL)))"
            " ORDER BY M.Anno, M.NumReg",
            {richiesta_.finoAData, richiesta_.finoAData}));
    }

    void Trasferisci(const GruppoDiMovimenti& gruppo, std::span<Lock> locks) {
        try {
            const EsitoTrasferimento esito = TrasferisciESblocca(gruppo, locks);
            for (const ErrorLog& errori : esito.erroriScadenze)
                MostraErroriScadenze(context_, errori);
            for (const journal::Difetto& difetto : esito.difetti)
                Respingi(difetto);
            if (esito.piNerr > 0)
                Ferma(gruppo, 0, esito.psErr);
            else if (esito.inContabilizzazione > 0)
                Ferma(gruppo, 0, "la fattura è ancora in contabilizzazione");
        } catch (const Error& errore) {
            Ferma(gruppo, errore.number(), errore.description());
        }
    }

    /// The locks go with the movements, or one might be left on the next to get that number.
    EsitoTrasferimento TrasferisciESblocca(const GruppoDiMovimenti& gruppo, std::span<Lock> locks) {
        Transaction transaction{context_};
        EsitoTrasferimento esito =
            ContabMovPn(context_, {.soloIMovimenti = gruppo,
                                   .finoAData = richiesta_.finoAData,
                                   .pbMantieniNumero = richiesta_.mantieniNumero});
        if (esito.piNerr == 0)
            locks.front().SbloccaEConferma(transaction, locks.subspan(1));
        return esito;
    }

    /// The movements stay in the work archive, all of them.
    void Ferma(const GruppoDiMovimenti& gruppo, int numero, std::string_view motivo) {
        const ChiaveMovimento primo = gruppo.movimenti.front();
        std::string movimento = concat("Movimento ", primo.anno, "/", primo.numReg);
        if (gruppo.fattura.numRif != 0)
            movimento += " della fattura " + gruppo.fattura.testo();
        errori_.add(numero, concat(movimento, " non trasferito: ", trim(motivo), CRLF));
    }

    /// What stays in the work archive with its invoice is no error of the run's.
    void Respingi(const journal::Difetto& difetto) { respinti_ += RestaInArchivio(difetto) + CRLF; }

    Context& context_;
    const RichiestaAggiornaMov& richiesta_;
    ErrorLog& errori_;
    std::string& respinti_;
};

} // namespace

void AggiornaMov(Context& context, const RichiestaAggiornaMov& richiesta) {
    const std::string errori = concat("(trasferimento movimenti) Errori: ", CRLF);
    const std::string rimasti =
        concat("(trasferimento movimenti) Rimasti nell'archivio di lavoro: ", CRLF);
    dialogs::EseguiEConcludi(context, {.errori = errori, .avvisi = rimasti},
                             [&](dialogs::Rapporto& rapporto) {
                                 TrasferimentoArchivio{context, richiesta, rapporto}.Esegui();
                             });
}

} // namespace vatrel
