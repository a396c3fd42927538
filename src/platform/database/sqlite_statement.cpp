#include "platform/database/sqlite_statement.h"

#include "platform/database/driver.h"
#include "platform/database/field_names.h"
#include "platform/text.h"

#include <cmath>
#include <utility>

namespace vatrel {
namespace {

int errorNumber(int code, std::string_view message) {
    if (code == SQLITE_CONSTRAINT_PRIMARYKEY || code == SQLITE_CONSTRAINT_UNIQUE)
        return errors::duplicateKey;
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return errors::databaseBusy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return errors::damagedDatabase;
    default:
        break;
    }
    if (message.starts_with("no such table"))
        return errors::unknownTable;
    if (message.starts_with("no such column") || containsText(message, "has no column named"))
        return errors::unknownField;
    return errors::databaseFailure;
}

struct Reset {
    void operator()(sqlite3_stmt* statement) const { sqlite3_reset(statement); }
};
/// Ends a run of the statement, and with it the statement's hold on the file.
using Running = std::unique_ptr<sqlite3_stmt, Reset>;

/// Binds one parameter. Amounts go in as plain numbers and dates as ISO texts, so that any tool
/// can read the file.
struct Binder {
    sqlite3_stmt* statement;
    int index;
    std::string& dateText;

    int operator()(std::monostate) const { return sqlite3_bind_null(statement, index); }
    int operator()(std::int64_t number) const {
        return sqlite3_bind_int64(statement, index, number);
    }
    int operator()(double number) const { return sqlite3_bind_double(statement, index, number); }
    int operator()(Currency amount) const {
        if (!survivesStorage(amount))
            throw Error{errors::overflow, concat("L'importo ", amount, " ha troppe cifre")};
        // Never as an integer while a double will do: "? / 2" would drop the remainder.
        constexpr std::int64_t largestExact = std::int64_t{1} << 53;
        const bool whole = amount.scaled() % Currency::scale == 0;
        const bool huge = amount.scaled() > largestExact || amount.scaled() < -largestExact;
        return whole && huge ? (*this)(amount.scaled() / Currency::scale)
                             : (*this)(amount.toDouble());
    }
    int operator()(Date date) const { return (*this)(dateText = date.iso()); }
    int operator()(const Timestamp& time) const { return (*this)(dateText = time.iso()); }
    int operator()(const std::string& text) const {
        return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                                   SQLITE_UTF8);
    }
};

/// Nearly always the double is the very one that an amount was stored as, and needs no rounding.
Currency readAmount(double number) {
    constexpr double elevenDigits = 1e11;
    if (std::abs(number) < elevenDigits) {
        const auto amount = Currency::fromScaled(std::llround(number * Currency::scale));
        if (amount.toDouble() == number)
            return amount;
    }
    return Currency::fromDouble(number);
}

/// What another tool stored against the column's type comes back as it is, and fails only the
/// caller that asks for it as a number or a date.
Value readValue(sqlite3_value* stored, ColumnType type) {
    switch (sqlite3_value_type(stored)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER: {
        const std::int64_t number = sqlite3_value_int64(stored);
        if (type == ColumnType::Amount)
            return Currency::checked(Currency::Wide{number} * Currency::scale);
        return number;
    }
    case SQLITE_FLOAT: {
        const double number = sqlite3_value_double(stored);
        return type == ColumnType::Amount ? Value{readAmount(number)} : Value{number};
    }
    default:
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(stored));
        return readStoredText({bytes, static_cast<std::size_t>(sqlite3_value_bytes(stored))}, type);
    }
}

std::string textOrEmpty(const char* text) {
    return text ? text : "";
}

} // namespace

Error sqliteError(sqlite3* db) {
    const std::string_view message = sqlite3_errmsg(db);
    return engineError(errorNumber(sqlite3_extended_errcode(db), message), message);
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_{db} {
    sqlite3_stmt* prepared = nullptr;
    const char* rest = nullptr;
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &prepared, &rest) != SQLITE_OK)
        throw sqliteError(db);
    handle_.reset(prepared);
    if (!handle_ || !IsVuoto(std::string_view{rest, sql.data() + sql.size()}))
        throw Error{errors::invalidCall, concat("Attesa una sola istruzione SQL: ", sql)};
    dateTexts_.resize(static_cast<std::size_t>(sqlite3_bind_parameter_count(prepared)));
}

TabrixRecordset SqliteStatement::query(std::span<const Value> parameters) {
    const Running running{handle_.get()};
    bind(parameters);
    bool hasRow = step();
    describeFields();
    std::vector<Record> rows;
    for (; hasRow; hasRow = step())
        rows.push_back(readRow());
    return {names_, std::move(rows)};
}

int SqliteStatement::execute(std::span<const Value> parameters) {
    const Running running{handle_.get()};
    bind(parameters);
    const auto changesBefore = sqlite3_total_changes64(db_);
    while (step()) {
    }
    // After a statement that is no write, sqlite3_changes still tells of the last write.
    return sqlite3_total_changes64(db_) == changesBefore ? 0 : sqlite3_changes(db_);
}

void SqliteStatement::bind(std::span<const Value> parameters) {
    if (parameters.size() != dateTexts_.size())
        throw parameterCountError(sqlite3_sql(handle_.get()));
    for (std::size_t index = 0; index < parameters.size(); ++index) {
        const Binder binder{handle_.get(), static_cast<int>(index + 1), dateTexts_[index]};
        if (std::visit(binder, parameters[index].variant()) != SQLITE_OK)
            throw sqliteError(db_);
    }
}

bool SqliteStatement::step() {
    const int outcome = sqlite3_step(handle_.get());
    if (outcome != SQLITE_ROW && outcome != SQLITE_DONE)
        throw sqliteError(db_);
    return outcome == SQLITE_ROW;
}

void SqliteStatement::describeFields() {
    // When a table changes, SQLite prepares the statement anew and "*" may mean other fields.
    sqlite3_stmt* statement = handle_.get();
    const int version = sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (version == describedVersion_)
        return;
    auto names = std::make_shared<FieldNames>();
    types_.clear();
    for (int field = 0; field < sqlite3_column_count(statement); ++field) {
        names->add(textOrEmpty(sqlite3_column_table_name(statement, field)),
                   textOrEmpty(sqlite3_column_name(statement, field)));
        types_.push_back(
            declaredColumn({}, textOrEmpty(sqlite3_column_decltype(statement, field))).type);
    }
    names_ = std::move(names);
    describedVersion_ = version;
}

Record SqliteStatement::readRow() const {
    std::vector<Value> values;
    values.reserve(types_.size());
    for (int field = 0; const ColumnType type : types_) {
        values.push_back(readField(*names_, static_cast<std::size_t>(field), [&] {
            return readValue(sqlite3_column_value(handle_.get(), field), type);
        }));
        ++field;
    }
    return {names_, std::move(values)};
}

} // namespace vatrel
