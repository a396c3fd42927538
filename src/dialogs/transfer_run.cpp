#include "dialogs/transfer_run.h"

#include "context/transaction.h"
#include "dialogs/run_outcome.h"
#include "journal/due_dates.h"
#include "journal/movement_fields.h"
#include "journal/transfer.h"
#include "platform/text.h"
#include "services/error_log.h"
#include "services/locks.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vatrel {
namespace {

constexpr std::string_view interrotto = "trasferimento interrotto";
constexpr std::string_view fermato = "trasferimento interrotto a questo movimento";
constexpr std::string_view restaInArchivio = "; resta nell'archivio di lavoro";

class TrasferimentoArchivio {
public:
    TrasferimentoArchivio(Context& context, const RichiestaAggiornaMov& richiesta,
                          dialogs::Rapporto& rapporto)
        : context_{context},
          richiesta_{richiesta}, errori_{rapporto.errori}, respinti_{rapporto.avvisi} {}

    void Esegui() {
        const MovimentiSelezionati selezione = Seleziona();
        for (const journal::Difetto& difetto : selezione.senzaChiave)
            Respingi(difetto);
        const std::vector<GruppoDiMovimenti>& gruppi = selezione.gruppi;
        if (gruppi.empty() && selezione.senzaChiave.empty()) {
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
        for (auto gruppo = gruppi.begin(); gruppo != gruppi.end(); ++gruppo) {
            // The movements of the invoice that are locked already are let go with it.
            std::vector<Lock> locks;
            std::optional<ChiaveMovimento> fermo;
            for (const ChiaveMovimento chiave : gruppo->movimenti) {
                avanzamento->Passo(++fatti, {});
                std::optional<Lock> lock = Blocca(*gruppo, chiave);
                if (!lock) {
                    fermo = chiave;
                    break;
                }
                locks.push_back(std::move(*lock));
            }
            if (!fermo)
                fermo = Trasferisci(*gruppo, locks);
            if (fermo) {
                Lasciati(std::span{gruppo, gruppi.end()}, *fermo);
                return;
            }
        }
    }

private:
    /// The invoices that have a movement up to the date, each with all of its movements, and the
    /// movements of no invoice up to the date. A movement without a readable date is in no
    /// interval, but it is taken, so that it can be named and mended: a date after the interval is
    /// one that reads as a date, however the file database stored what is in its place.
    MovimentiSelezionati Seleziona() {
        const auto fino = [](std::string_view alias) {
            return concat("(", alias, ".DataReg IS NULL OR NOT (", alias, ".DataReg > ? AND ",
                          alias, ".DataReg <= ?))");
        };
        return RaggruppaPerFattura(MovimentiConLeFatture(
            context_.ggDb, "MovPnTesFatt",
            {.sql = fino, .valori = {richiesta_.finoAData, CreaData(31, 12, 9999)}}));
    }

    /// None when the run has to end at the movement. The box names it as the one where the run
    /// stopped: in use by the holder that the user gave up on, or with the error of its lock.
    std::optional<Lock> Blocca(const GruppoDiMovimenti& gruppo, ChiaveMovimento chiave) {
        const RichiestaLock richiesta{.chiave = LockDi(Archivio::Lavoro, chiave),
                                      .psOggetto = "Il Movimento ",
                                      .psNumero = Numero(gruppo, chiave),
                                      .psGestione = GestioneLock::trasferimento};
        TentativoLock tentativo = TentaConRiprova(context_, richiesta, errori_);
        if (tentativo.lock)
            return std::move(tentativo.lock);
        if (tentativo.esito == EsitoLock::Errore)
            Resta(gruppo, chiave, fermato);
        else
            respinti_ += concat(InUsoDa(richiesta, tentativo.detentore), ": ", fermato,
                                restaInArchivio, CRLF);
        return std::nullopt;
    }

    /// The movement at which the run has to end, if it has to: an operating error, which is shown
    /// with its own number, struck it, and the box names it as the one where the run stopped. An
    /// invoice that another desk is posting is passed over, and stays with its movements.
    std::optional<ChiaveMovimento> Trasferisci(const GruppoDiMovimenti& gruppo,
                                               std::span<Lock> locks) {
        try {
            const EsitoTrasferimento esito = TrasferisciESblocca(gruppo, locks);
            for (const ErrorLog& errori : esito.erroriScadenze)
                MostraErroriScadenze(context_, errori);
            for (const journal::Difetto& difetto : esito.difetti)
                Respingi(difetto);
            if (esito.guasto) {
                const ChiaveMovimento fermo =
                    esito.movimentoDelGuasto.value_or(gruppo.movimenti.front());
                Ferma(gruppo, fermo, esito.guasto->number(), esito.guasto->description());
                Resta(gruppo, fermo, fermato);
                return fermo;
            }
            // The run goes on; the invoice stays whole.
            if (esito.piNerr > 0) {
                Ferma(gruppo, gruppo.movimenti.front(), 0, esito.psErr);
                for (const ChiaveMovimento chiave : gruppo.movimenti)
                    Resta(gruppo, chiave, "errore nel calcolo delle scadenze");
            } else if (esito.inContabilizzazione > 0) {
                for (const ChiaveMovimento chiave : gruppo.movimenti)
                    Resta(gruppo, chiave, "la fattura è ancora in contabilizzazione");
            }
            return std::nullopt;
        } catch (const Error& errore) {
            // The commit, which releases the locks, failed: the invoice is undone as a whole.
            const ChiaveMovimento fermo = gruppo.movimenti.front();
            Ferma(gruppo, fermo, errore.number(), errore.description());
            Resta(gruppo, fermo, fermato);
            return fermo;
        }
    }

    /// Every movement of the invoice at which the run stopped and of those after it, that movement
    /// aside, which is named already, stays.
    void Lasciati(std::span<const GruppoDiMovimenti> gruppi, ChiaveMovimento fermo) {
        for (const GruppoDiMovimenti& gruppo : gruppi) {
            for (const ChiaveMovimento chiave : gruppo.movimenti) {
                if (chiave != fermo)
                    Resta(gruppo, chiave, interrotto);
            }
        }
    }

    void Resta(const GruppoDiMovimenti& gruppo, ChiaveMovimento chiave, std::string_view motivo) {
        respinti_ +=
            concat(Nome(gruppo, chiave), " non trasferito: ", motivo, restaInArchivio, CRLF);
    }

    static std::string Nome(const GruppoDiMovimenti& gruppo, ChiaveMovimento chiave) {
        return "Movimento " + Numero(gruppo, chiave);
    }

    /// "2026/16 della fattura rif.2026/7".
    static std::string Numero(const GruppoDiMovimenti& gruppo, ChiaveMovimento chiave) {
        std::string numero = concat(chiave.anno, "/", chiave.numReg);
        if (gruppo.fattura.numRif != 0)
            numero += " della fattura " + gruppo.fattura.testo();
        return numero;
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

    /// The error, under the movement at which it struck; the movements of the invoice stay in the
    /// work archive, all of them.
    void Ferma(const GruppoDiMovimenti& gruppo, ChiaveMovimento chiave, int numero,
               std::string_view motivo) {
        errori_.add(numero, concat(Nome(gruppo, chiave), " non trasferito: ", trim(motivo), CRLF));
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
