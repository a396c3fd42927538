#pragma once

#include "platform/database/connection.h"
#include "platform/database/name_index.h"
#include "platform/database/recordset.h"
#include "platform/database/table.h"
#include "platform/error.h"
#include "platform/value.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vatrel {

class TableStatements;
class TabrixDatabase;

/// A row being added or edited. Nothing reaches the database before Aggiorna, and after a refused
/// Aggiorna the row can be changed and stored again.
class PendingRow {
public:
    /// Converts the value to the column's type, or raises. A field never written keeps the table's
    /// default in a new row, and its value in an edited one.
    PendingRow& ScriviCampo(std::string_view campo, const Value& valore);

    /// Writes every field of the record that this table has too.
    PendingRow& CopiaRecord(const Record& origine);

    /// The value last written to the field; NULL when none was.
    const Value& ValoreCampo(std::string_view campo) const;

    /// Stores the row. An edited row that is gone raises errors::rowGone.
    void Aggiorna();

    /// Stores a new row unless a unique key of the table already holds its values. Then it gives
    /// false, and since nothing failed, the open transaction goes on and the row can be changed and
    /// stored again.
    bool tryInsert();

private:
    friend class TabrixDatabase;
    PendingRow(TabrixDatabase& db, std::shared_ptr<TableStatements> table, std::vector<Value> key);

    void write(std::size_t column, const Value& value);
    void insert();
    void update();

    TabrixDatabase* db_;
    std::shared_ptr<TableStatements> table_;
    std::vector<Value> key_;    ///< empty for a new row
    ColumnList columns_;        ///< the columns written so far
    std::vector<Value> values_; ///< their values, in the same order
    /// By column of the table: its place in those two, from 1, or 0 until it is written.
    std::vector<std::uint16_t> places_;
};

/// One open database. Until ApriDatabase, every operation raises errors::notOpen.
///
/// A statement that fails inside a transaction spoils it, on either engine, as a server does: all
/// but the rollback of its innermost level then raises. A failure that the caller means to get
/// over either cannot happen (tryInsert) or sits in a level of its own.
///
///     for (const Record& riga : db.ApriRs("SELECT * FROM FatDett WHERE Anno = ?", {anno}))
///         totale += riga.LeggiCampo<Currency>("ValTotale");
///     db.NuovoRecord("Stati").ScriviCampo("Stato", "IT").ScriviCampo("Cee", "S").Aggiorna();
class TabrixDatabase {
public:
    using Values = std::initializer_list<Value>;

    void ApriDatabase(const DatabaseAddress& address);
    void ApriDatabase(std::unique_ptr<Connection> connection);
    /// Work not yet committed is undone.
    void ChiudiDatabase() noexcept;
    bool isOpen() const;

    /// The database is held on an SQL server.
    bool DbTipoSql() const;

    /// Parameters are bound with their own type: give a text for a text column, and so on.
    TabrixRecordset ApriRs(std::string_view sql, Values parametri = {});
    TabrixRecordset ApriRs(std::string_view sql, std::span<const Value> parametri);

    /// Gives the number of rows touched.
    int EseguiSql(std::string_view sql, Values parametri = {});
    int EseguiSql(std::string_view sql, std::span<const Value> parametri);

    /// The row with this primary key, if any, read under its write lock: no other user changes or
    /// deletes it until the open transaction ends, and one who got there first is waited for.
    std::optional<Record> lockRow(std::string_view table, Values key);

    /// Waits until no other user's transaction has the table's turn, and keeps it until the open
    /// transaction ends. It holds up only those who ask for the same turn, and outside a
    /// transaction it does nothing.
    void awaitTurn(std::string_view table);

    PendingRow NuovoRecord(std::string_view tabella);

    /// Edits and deletions go by primary key: its values in the key's order, or a record that holds
    /// them. A row that is gone raises errors::rowGone.
    PendingRow Modifica(std::string_view tabella, Values chiave);
    PendingRow Modifica(std::string_view tabella, const Record& riga);
    void CancellaRecord(std::string_view tabella, Values chiave);
    void CancellaRecord(std::string_view tabella, const Record& riga);

    /// The catalogue's description of a table, or null when there is no such table. A name that
    /// comes from outside enters a statement only as quoteName(table->name()). The description
    /// lasts until the database is closed or a table is altered or dropped.
    const Table* TabellaDao(std::string_view tabella);

    /// Transactions nest. A commit that fails raises, and its level is still to be rolled back;
    /// a rollback with none open does nothing.
    void IniziaTransazione();
    void ConfermaTransazione();
    void AnnullaTransazione();
    int transactionDepth() const;

    /// A run calls this before it reports that it is done: what was committed survives a power cut.
    void flush();

private:
    Connection& connection();
    std::shared_ptr<TableStatements> findTable(std::string_view name);
    std::shared_ptr<TableStatements> table(std::string_view name);
    void deleteRow(const TableStatements& table, std::span<const Value> key);
    /// Undoes the whole transaction, and with it any failure that it was left with. The one place
    /// where a refused rollback, done again later, gives the connection back.
    void rollBackAll();
    template <typename Work>
    auto run(const Work& work) -> decltype(work(std::declval<Connection&>()));

    std::unique_ptr<Connection> connection_;
    std::vector<std::shared_ptr<TableStatements>> tables_;
    NameIndex tableIndex_;
    int depth_ = 0;
    /// Of confirmed inner levels, still in place until the transaction ends.
    int savepointsLeft_ = 0;

    /// Why a rollback failed. Until the whole transaction is undone nothing else may run.
    std::optional<Error> failedRollback_;
    /// The statement that spoiled the innermost level; it is undone with that level.
    std::optional<Error> failedStatement_;
};

} // namespace vatrel
