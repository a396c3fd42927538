#include "platform/database/database.h"

#include "platform/database/driver.h"
#include "platform/database/table_statements.h"
#include "platform/text.h"

#include <utility>

namespace vatrel {
namespace {

// Each level has a savepoint named after its depth; both engines take a name to mean the latest
// savepoint of that name. That of a confirmed level is left in place, which saves a statement: it
// goes with the transaction, or with the level around it when that is released or undone. A few
// dozen at most are left, since a server slows down for all its users once a transaction holds
// many.
constexpr int savepointsLeftAtMost = 32;

std::string savepoint(std::string_view statement, int level) {
    return concat(statement, " livello", level);
}

Error notOpenError() {
    return Error{errors::notOpen, "Il database non è aperto"};
}

} // namespace

void TabrixDatabase::ApriDatabase(const DatabaseAddress& address) {
    ApriDatabase(openConnection(address));
}

void TabrixDatabase::ApriDatabase(std::unique_ptr<Connection> connection) {
    ChiudiDatabase();
    connection_ = std::move(connection);
}

void TabrixDatabase::ChiudiDatabase() noexcept {
    *this = TabrixDatabase{};
}

bool TabrixDatabase::isOpen() const {
    return connection_ != nullptr;
}

bool TabrixDatabase::DbTipoSql() const {
    if (!connection_)
        throw notOpenError();
    return connection_->isServer();
}

Connection& TabrixDatabase::connection() {
    if (!connection_)
        throw notOpenError();
    if (failedRollback_) {
        if (depth_ > 0)
            throw lostTransactionError(*failedRollback_);
        rollBackAll();
    }
    if (failedStatement_)
        throw lostTransactionError(*failedStatement_);
    return *connection_;
}

template <typename Work>
auto TabrixDatabase::run(const Work& work) -> decltype(work(std::declval<Connection&>())) {
    Connection& open = connection();
    try {
        return work(open);
    } catch (const Error& error) {
        if (depth_ > 0)
            failedStatement_ = error;
        throw;
    }
}

TabrixRecordset TabrixDatabase::ApriRs(std::string_view sql, Values parametri) {
    return ApriRs(sql, std::span{parametri});
}

TabrixRecordset TabrixDatabase::ApriRs(std::string_view sql, std::span<const Value> parametri) {
    return run([&](Connection& open) { return open.query(sql, parametri); });
}

int TabrixDatabase::EseguiSql(std::string_view sql, Values parametri) {
    return EseguiSql(sql, std::span{parametri});
}

int TabrixDatabase::EseguiSql(std::string_view sql, std::span<const Value> parametri) {
    const int rows = run([&](Connection& open) { return open.execute(sql, parametri); });
    if (altersTables(sql)) {
        tables_.clear();
        tableIndex_ = {};
    }
    return rows;
}

std::optional<Record> TabrixDatabase::lockRow(std::string_view table, Values key) {
    const auto statements = this->table(table);
    TabrixRecordset rows = ApriRs(statements->lock(), statements->key(key));
    if (rows.Vuoto())
        return std::nullopt;
    return std::move(rows).PrimoRecord();
}

void TabrixDatabase::awaitTurn(std::string_view table) {
    // A file database has one writer at a time as it is.
    if (DbTipoSql() && depth_ > 0)
        ApriRs("SELECT 1 FROM pg_advisory_xact_lock(hashtext(?))", {toLower(table)});
}

PendingRow TabrixDatabase::NuovoRecord(std::string_view tabella) {
    return {*this, table(tabella), {}};
}

PendingRow TabrixDatabase::Modifica(std::string_view tabella, Values chiave) {
    const auto statements = table(tabella);
    return {*this, statements, statements->key(chiave)};
}

PendingRow TabrixDatabase::Modifica(std::string_view tabella, const Record& riga) {
    const auto statements = table(tabella);
    return {*this, statements, statements->key(riga)};
}

void TabrixDatabase::CancellaRecord(std::string_view tabella, Values chiave) {
    const auto statements = table(tabella);
    deleteRow(*statements, statements->key(chiave));
}

void TabrixDatabase::CancellaRecord(std::string_view tabella, const Record& riga) {
    const auto statements = table(tabella);
    deleteRow(*statements, statements->key(riga));
}

void TabrixDatabase::deleteRow(const TableStatements& table, std::span<const Value> key) {
    if (EseguiSql(table.remove(), key) == 0)
        throw table.rowGoneError(key);
}

const Table* TabrixDatabase::TabellaDao(std::string_view tabella) {
    const auto statements = findTable(tabella);
    return statements ? &statements->table() : nullptr;
}

std::shared_ptr<TableStatements> TabrixDatabase::findTable(std::string_view name) {
    if (const auto known = tableIndex_.find(name))
        return tables_[*known];
    std::optional<Table> described = run([&](Connection& open) { return open.describe(name); });
    if (!described)
        return nullptr;
    tables_.push_back(std::make_shared<TableStatements>(std::move(*described), DbTipoSql()));
    tableIndex_.add(std::string{name}, tables_.size() - 1);
    return tables_.back();
}

std::shared_ptr<TableStatements> TabrixDatabase::table(std::string_view name) {
    if (auto statements = findTable(name))
        return statements;
    throw engineError(errors::unknownTable, name);
}

void TabrixDatabase::IniziaTransazione() {
    if (depth_ == 0) {
        connection().begin();
        savepointsLeft_ = 0;
    } else {
        EseguiSql(savepoint("SAVEPOINT", depth_ + 1));
    }
    ++depth_;
}

void TabrixDatabase::ConfermaTransazione() {
    connection();
    if (depth_ == 0)
        throw Error{errors::invalidCall, "Nessuna transazione da confermare"};
    if (depth_ == 1)
        run([](Connection& open) { open.commit(); });
    else if (savepointsLeft_ == savepointsLeftAtMost)
        EseguiSql(savepoint("RELEASE SAVEPOINT", depth_));
    else
        ++savepointsLeft_;
    --depth_;
}

void TabrixDatabase::AnnullaTransazione() {
    if (depth_ == 0)
        return;
    --depth_;
    try {
        if (depth_ == 0) {
            rollBackAll();
        } else if (!failedRollback_) {
            connection_->execute(savepoint("ROLLBACK TO SAVEPOINT", depth_ + 1), {});
            connection_->execute(savepoint("RELEASE SAVEPOINT", depth_ + 1), {});
            failedStatement_.reset();
        }
    } catch (const Error& error) {
        failedRollback_ = error;
        // An inner level is as good as undone, now that the outer ones can only be rolled back.
        if (depth_ == 0)
            throw;
    }
}

void TabrixDatabase::rollBackAll() {
    connection_->rollback();
    // Whatever had spoiled the transaction went with it.
    failedRollback_.reset();
    failedStatement_.reset();
}

int TabrixDatabase::transactionDepth() const {
    return depth_;
}

void TabrixDatabase::flush() {
    connection().flush();
}

} // namespace vatrel
