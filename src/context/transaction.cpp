#include "context/transaction.h"

namespace vatrel {
namespace {

/// The suite's programs do not wait for each other's uncommitted rows on an SQL server. It is a
/// request: a server that refuses it works at its own level.
void ImpostaIsolamento(TabrixDatabase& db, std::string_view statement) noexcept {
    try {
        if (db.DbTipoSql())
            db.EseguiSql(statement);
    } catch (const Error&) {
    }
}

void RipristinaIsolamento(TabrixDatabase& db) noexcept {
    if (db.transactionDepth() == 0)
        ImpostaIsolamento(db, "SET TRANSACTION ISOLATION LEVEL READ COMMITTED");
}

} // namespace

Transaction::Transaction(Context& context) : db_{context.ggDb} {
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
    db_.IniziaTransazione();
    open_ = true;
    if (db_.transactionDepth() == 1)
        ImpostaIsolamento(db_, "SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED");
}

void Transaction::ConfermaTrans() {
    db_.ConfermaTransazione();
    open_ = false;
    RipristinaIsolamento(db_);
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
    RipristinaIsolamento(db_);
}

} // namespace vatrel
