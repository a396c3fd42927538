#include "dialogs/invoice_reversal.h"

#include "context/transaction.h"
#include "dialogs/invoice_due_dates.h"
#include "journal/deletion.h"

#include <algorithm>
#include <vector>

namespace vatrel::dialogs {
namespace {

using Movimenti = std::vector<MovimentoDiFattura>;

std::optional<std::vector<Lock>> BloccaMovimenti(Context& context, ChiaveFattura fattura,
                                                 const Movimenti& movimenti, ErrorLog& errori) {
    std::vector<Lock> locks;
    for (const MovimentoDiFattura& movimento : movimenti) {
        std::optional<Lock> lock =
            BloccaConRiprova(context,
                             {.chiave = LockDi(movimento.archivio, movimento.chiave),
                              .psOggetto = "Il movimento",
                              .psGestione = GestioneLock::ripristino,
                              .padre = LockDi(fattura)},
                             errori);
        if (!lock)
            return std::nullopt;
        locks.push_back(std::move(*lock));
    }
    return locks;
}

/// A posting transfers the work archive without asking LockGest. Until the open transaction ends,
/// none can take these movements.
void TrattieniInArchivio(Context& context, const Movimenti& movimenti) {
    for (const MovimentoDiFattura& movimento : movimenti) {
        if (movimento.archivio == Archivio::Lavoro)
            context.ggDb.lockRow("MovPnTesFatt", {movimento.chiave.anno, movimento.chiave.numReg});
    }
}

bool StessoMovimento(const MovimentoDiFattura& a, const MovimentoDiFattura& b) {
    return a.archivio == b.archivio && a.chiave == b.chiave;
}

struct Fase {
    Archivio archivio;
    const char* inizio;
    const char* fine;
};

constexpr Fase fasi[] = {
    {Archivio::Lavoro, StatoLock::inizioCancellaArchivio, StatoLock::fineCancellaArchivio},
    {Archivio::PrimaNota, StatoLock::inizioCancellaPrimaNota, StatoLock::fineCancellaPrimaNota},
};

void CancellaMovimenti(Context& context, const Movimenti& movimenti, Lock& lock) {
    for (const Fase& fase : fasi) {
        if (std::ranges::count(movimenti, fase.archivio, &MovimentoDiFattura::archivio) == 0)
            continue;
        lock.ScriviStato(fase.inizio);
        for (const MovimentoDiFattura& movimento : movimenti) {
            if (movimento.archivio == fase.archivio)
                CancellaMovPn(context,
                              {.psArchivio = fase.archivio, .movimento = movimento.chiave});
        }
        lock.ScriviStato(fase.fine);
    }
}

} // namespace

std::optional<EsitoRipristino> RipristinaFattura(Context& context,
                                                 const FatturaContabilizzata& fattura, Lock& lock,
                                                 ErrorLog& erroriLock) {
    // A movement may go into the journal while it is being locked, and the work then starts again.
    // That happens at most once to each of an invoice's seven.
    constexpr int tentativi = 8;
    for (int tentativo = 0; tentativo < tentativi; ++tentativo) {
        const Movimenti movimenti = MovimentiDiFattura(context, fattura.chiave);
        auto locks = BloccaMovimenti(context, fattura.chiave, movimenti, erroriLock);
        if (!locks)
            return std::nullopt;

        Transaction transaction{context};
        TrattieniInArchivio(context, movimenti);
        const VerificaRipristino verifica = VerificaRipristinoFattura(context, fattura.chiave);
        if (verifica.esito != EsitoRipristino::Consentito)
            return verifica.esito;
        if (!std::ranges::equal(movimenti, verifica.movimenti, StessoMovimento))
            continue;

        CancellaMovimenti(context, movimenti, lock);
        CancellaScadenze(context, fattura, movimenti);
        SegnaDaContabilizzare(context, fattura.chiave);
        lock.SbloccaEConferma(transaction, *locks);
        return EsitoRipristino::Consentito;
    }
    throw Error{errors::databaseBusy, "I movimenti sono in uso da un altro utente"};
}

} // namespace vatrel::dialogs
