#include "context/transaction.h"

namespace vatrel {

// On an SQL server the suite's programs read without waiting for each other's uncommitted rows. A
// server connection works so from the moment it opens, so nothing more is sent at each transaction.

Transaction::Transaction(Context& context) : context_{context}, db_{context.ggDb} {
    IniziaTrans();
}

Transaction::~Transaction() {
    AnnullaTrans();
}

void Transaction::confirm() {
    if (!open_)
        throw Error{errors::internal, "Nessuna transazione da confermare"};
    try {
        ConfermaTrans();
    } catch (...) {
        AnnullaTrans();
        throw;
    }
}

void Transaction::IniziaTrans() {
    const bool esterna = db_.transactionDepth() == 0;
    db_.IniziaTransazione();
    open_ = true;
    if (esterna)
        context_.numerazioni.emplace();
}

void Transaction::ConfermaTrans() {
    db_.ConfermaTransazione();
    open_ = false;
    if (db_.transactionDepth() == 0)
        context_.numerazioni.reset();
}

void Transaction::AnnullaTrans() noexcept {
    if (!open_)
        return;
    open_ = false;
    try {
        db_.AnnullaTransazione();
    } catch (const Error&) {
        // The caller is already reporting what made it give up, and a transaction that could not
        // be rolled back is never committed.
    }
    // An undone level takes its rows with it, and on a server the turns that it took.
    if (db_.transactionDepth() == 0)
        context_.numerazioni.reset();
    else if (context_.numerazioni)
        context_.numerazioni.emplace();
}

} // namespace vatrel
