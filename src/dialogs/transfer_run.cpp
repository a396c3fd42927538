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

#include <optional>
#include <span>
#include <string>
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
            std::vector<Lock> locks;
            for (const ChiaveMovimento chiave : gruppo->movimenti) {
                avanzamento->Passo(++fatti, {});
                const int erroriPrima = errori_.count();
                std::optional<Lock> lock =
                    BloccaConRiprova(context_,
                                     {.chiave = LockDi(Archivio::Lavoro, chiave),
                                      .psOggetto = "Il Movimento ",
                                      .psGestione = GestioneLock::trasferimento},
                                     errori_);
                // The movements of the invoice that are locked already are let go with it.
                if (!lock) {
                    if (errori_.count() == erroriPrima)
                        InUso(*gruppo, chiave);
                    Lasciati(std::span{gruppo, gruppi.end()}, chiave);
                    return;
                }
                locks.push_back(std::move(*lock));
            }
            if (!Trasferisci(*gruppo, locks)) {
                Lasciati(std::span{gruppo, gruppi.end()}, gruppo->movimenti.front());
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

    /// False when the run has to end: an operating error, which is shown with its own number.
    /// An invoice that another desk is posting is passed over, and stays with its movements.
    bool Trasferisci(const GruppoDiMovimenti& gruppo, std::span<Lock> locks) {
        try {
            const EsitoTrasferimento esito = TrasferisciESblocca(gruppo, locks);
            for (const ErrorLog& errori : esito.erroriScadenze)
                MostraErroriScadenze(context_, errori);
            for (const journal::Difetto& difetto : esito.difetti)
                Respingi(difetto);
            if (esito.guasto) {
                Ferma(gruppo, esito.guasto->number(), esito.guasto->description());
                return false;
            }
            if (esito.piNerr > 0)
                Ferma(gruppo, 0, esito.psErr);
            else if (esito.inContabilizzazione > 0)
                for (const ChiaveMovimento chiave : gruppo.movimenti)
                    Resta(gruppo, chiave, "la fattura è ancora in contabilizzazione");
            return true;
        } catch (const Error& errore) {
            Ferma(gruppo, errore.number(), errore.description());
            return false;
        }
    }

    /// The movement that the user left in use, where the run stopped.
    void InUso(const GruppoDiMovimenti& gruppo, ChiaveMovimento chiave) {
        const std::optional<DetentoreLock> detentore =
            CercaLock(context_, LockDi(Archivio::Lavoro, chiave));
        const std::string da = detentore ? " da " + detentore->nome() : "";
        respinti_ += concat(Nome(gruppo, chiave), " in uso", da,
                            ": trasferimento interrotto a questo movimento", CRLF);
    }

    /// Every movement from the one at which the run stopped on, that one aside, stays.
    void Lasciati(std::span<const GruppoDiMovimenti> gruppi,
                  std::optional<ChiaveMovimento> fermo = std::nullopt) {
        for (const GruppoDiMovimenti& gruppo : gruppi) {
            for (const ChiaveMovimento chiave : gruppo.movimenti) {
                if (chiave != fermo)
                    Resta(gruppo, chiave, "trasferimento interrotto");
            }
        }
    }

    void Resta(const GruppoDiMovimenti& gruppo, ChiaveMovimento chiave, std::string_view motivo) {
        respinti_ += concat(Nome(gruppo, chiave), " non trasferito: ", motivo,
                            "; resta nell'archivio di lavoro", CRLF);
    }

    static std::string Nome(const GruppoDiMovimenti& gruppo, ChiaveMovimento chiave) {
        std::string movimento = concat("Movimento ", chiave.anno, "/", chiave.numReg);
        if (gruppo.fattura.numRif != 0)
            movimento += " della fattura " + gruppo.fattura.testo();
        return movimento;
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
        errori_.add(numero, concat(Nome(gruppo, gruppo.movimenti.front()),
                                   " non trasferito: ", trim(motivo), CRLF));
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
