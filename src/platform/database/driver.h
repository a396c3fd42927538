#pragma once

#include "platform/currency.h"
#include "platform/database/connection.h"
#include "platform/database/table.h"
#include "platform/error.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// What the two drivers have in common, so that they behave alike.

namespace vatrel {

/// How long a statement waits for another user's lock before it raises errors::databaseBusy.
constexpr std::chrono::seconds lockWait{10};

std::unique_ptr<Connection> openSqlite(const std::string& file);
/// Takes the attributes of a connect string, without the leading "ODBC;".
std::unique_ptr<Connection> openOdbc(const std::string& attributes);

/// A column from its declared type, as either engine spells it: "VARCHAR(20)", "numeric(19,4)".
Column declaredColumn(std::string name, std::string_view declaredType);

/// A table from one row for each of its columns, with the fields tableName, columnName,
/// declaredType and keyPosition (from 1; 0 outside the primary key). No rows, no table.
std::optional<Table> tableFromCatalogue(const TabrixRecordset& catalogue);

/// SQLite keeps an amount with decimals as a double, which holds some 15 digits.
bool survivesStorage(Currency amount);

/// UTF-8 without a NUL: the server takes no other text. The check raises error 13.
bool isStorable(std::string_view text);
void checkStorable(std::string_view text);

/// The ISO text of a date or timestamp column as such; any other text as it is.
Value readStoredText(std::string_view text, ColumnType type);

/// After such a statement, what was learnt about the tables no longer holds.
bool altersTables(std::string_view sql);

/// Sets a savepoint, releases one or goes back to one.
bool isSavepointStatement(std::string_view sql);

/// A refusal of the engine: what the number means, in Italian, then the engine's own words.
Error engineError(int number, std::string_view engineText);

/// Raised for all further work in a transaction that cannot be kept.
Error lostTransactionError(const Error& cause);

Error parameterCountError(std::string_view sql);

} // namespace vatrel
