#include "dialogs/transfer_run.h"

#include "context/decodifica.h"
#include "context/transaction.h"
#include "dialogs/run_outcome.h"
#include "journal/due_dates.h"
#include "journal/movement_fields.h"
#include "journal/transfer.h"
#include "platform/text.h"
#include "services/error_log.h"
#include "services/locks.h"

#include <algorithm>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace vatrel {
namespace {

// A header is surely after the interval when its date is one that SQL compares as the journal
// reads it (journal::SqlDataConfrontabile), and later. Any other date is told by the journal's
// own reading, in TrasferimentoArchivio::Seleziona. The column has no index, so the selection
// reads every header whatever the condition.
std::string DopoLIntervallo(const std::string& data) {
    return concat("(", data, " > ? AND ", data, " <= ? AND ", journal::SqlDataConfrontabile(data),
                  ")");
}

/// The headers of the selection whose date may lie in the interval as the journal reads it: the
/// invoices of any of them, and the headers without a key that are among them.
struct NellIntervallo {
    std::set<ChiaveMovimento> movimenti;
    std::set<std::string> chiaviScritte; ///< of headers whose key is no whole number
    std::set<ChiaveFattura> fatture;

    bool Contiene(const GruppoDiMovimenti& gruppo) const {
        return (gruppo.fattura.numRif != 0 && fatture.contains(gruppo.fattura)) ||
               std::ranges::any_of(gruppo.movimenti, [&](ChiaveMovimento chiave) {
                   return movimenti.contains(chiave);
               });
    }
    bool Contiene(const journal::Difetto& senzaChiave) const {
        return chiaviScritte.contains(senzaChiave.chiaveScritta) ||
               (senzaChiave.fattura.numRif != 0 && fatture.contains(senzaChiave.fattura));
    }
};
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
    /// movements of no invoice up to the date, the date read as the journal reads it. A movement
    /// without a readable date is in no interval, but it is taken, so that it can be named and
    /// mended: a date after the interval is one that reads as a date, however the file database
    /// stored what is in its place.
    MovimentiSelezionati Seleziona() {
        const auto forseNellIntervallo = [](std::string_view alias) {
            const std::string data = concat(alias, ".DataReg");
            return concat("(", data, " IS NULL OR NOT ", DopoLIntervallo(data), ")");
        };
        // A day before the calendar is no date to the journal, and such a movement is named.
        const Date primaDelCalendario = CreaData(31, 12, primoAnnoDelCalendario - 1);
        const TabrixRecordset testate =
            MovimentiConLeFatture(context_.ggDb, "MovPnTesFatt",
                                  {.sql = forseNellIntervallo,
                                   .valori = {std::max(richiesta_.finoAData, primaDelCalendario),
                                              CreaData(31, 12, 9999)}});

        NellIntervallo nellIntervallo;
        for (const Record& testata : testate) {
            const std::optional<Date> data = journal::DataDellaRegistrazione(testata);
            if (data && *data > richiesta_.finoAData)
                continue;
            const ChiaveScritta scritta = LeggiChiaveScritta(testata);
            if (scritta.chiave)
                nellIntervallo.movimenti.insert(*scritta.chiave);
            else
                nellIntervallo.chiaviScritte.insert(scritta.testo);
            if (const RiferimentoFattura riferimento = RiferimentoDiMovimento(testata);
                riferimento.stato == RiferimentoFattura::Stato::Fattura)
                nellIntervallo.fatture.insert(riferimento.fattura);
        }
        MovimentiSelezionati selezione = RaggruppaPerFattura(testate);
        std::erase_if(selezione.gruppi, [&](const GruppoDiMovimenti& gruppo) {
            return !nellIntervallo.Contiene(gruppo);
        });
        std::erase_if(selezione.senzaChiave, [&](const journal::Difetto& senzaChiave) {
            return !nellIntervallo.Contiene(senzaChiave);
        });
        return selezione;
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
            respinti_ +=
                concat(InUsoDa(richiesta, tentativo), ": ", fermato, restaInArchivio, CRLF);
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
    // Every movement of the run is booked under one version of each causal, read once.
    const CausaliDellaCorsa causali{context};
    dialogs::EseguiEConcludi(context, {.errori = errori, .avvisi = rimasti},
                             [&](dialogs::Rapporto& rapporto) {
                                 TrasferimentoArchivio{context, richiesta, rapporto}.Esegui();
                             });
}

} // namespace vatrel
