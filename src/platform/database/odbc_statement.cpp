#include "platform/database/odbc_statement.h"

#include "platform/conversions.h"
#include "platform/database/driver.h"
#include "platform/database/field_names.h"
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace vatrel {
namespace {

template <typename Number>
Number parse(std::string_view text) {
    Number number{};
    if (std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc{})
        throw typeMismatchError(text);
    return number;
}

/// The driver writes numbers with the decimal separator of the process locale.
double readReal(std::string text) {
    std::ranges::replace(text, ',', '.');
    return parse<double>(text);
}

/// A quotient or a product may have more decimals than an amount.
Value readDecimal(std::string text) {
    std::ranges::replace(text, '.', ',');
    const auto comma = text.find(',');
    const bool isAmount =
        comma == std::string::npos || text.find_last_not_of('0') <= comma + Currency::decimals;
    return isAmount ? Value{InValuta(text)} : Value{readReal(std::move(text))};
}

Value readValue(std::string text, SQLLEN type) {
    switch (type) {
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
        return parse<std::int64_t>(text);
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return readReal(std::move(text));
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        return readDecimal(std::move(text));
    case SQL_TYPE_DATE:
        return readStoredText(text, ColumnType::Date);
    case SQL_TYPE_TIMESTAMP:
        return readStoredText(text, ColumnType::Timestamp);
    default:
        return text;
    }
}

/// The server cannot work out the type of a parameter that is only tested for NULL.
std::string withTypedNullTests(std::string_view sql) {
    return SostituisciSegnaposti(sql, {{"? IS NULL", "CAST(? AS TEXT) IS NULL"},
                                       {"? IS NOT NULL", "CAST(? AS TEXT) IS NOT NULL"}});
}

struct CloseCursor {
    void operator()(SQLHANDLE statement) const { SQLFreeStmt(statement, SQL_CLOSE); }
};
/// Ends a run of the statement and frees the rows that the driver holds.
using Running = std::unique_ptr<void, CloseCursor>;

} // namespace

SQLSMALLINT sqlType(const Value& value) {
    struct Choice {
        SQLSMALLINT operator()(std::monostate) const { return SQL_WVARCHAR; }
        SQLSMALLINT operator()(const std::string&) const { return SQL_WVARCHAR; }
        // SUBSTR and its like take no BIGINT.
        SQLSMALLINT operator()(std::int64_t number) const {
            return std::in_range<int>(number) ? SQL_INTEGER : SQL_BIGINT;
        }
        SQLSMALLINT operator()(double) const { return SQL_DOUBLE; }
        SQLSMALLINT operator()(Currency) const { return SQL_NUMERIC; }
        SQLSMALLINT operator()(Date) const { return SQL_TYPE_DATE; }
        SQLSMALLINT operator()(const Timestamp&) const { return SQL_TYPE_TIMESTAMP; }
    };
    return std::visit(Choice{}, value.variant());
}

std::string serverText(const Value& value) {
    if (const auto* date = std::get_if<Date>(&value.variant()))
        return date->iso();
    if (const auto* time = std::get_if<Timestamp>(&value.variant()))
        return time->iso();
    std::string text = value.text();
    if (!std::holds_alternative<std::string>(value.variant()))
        std::ranges::replace(text, ',', '.');
    return text;
}

OdbcStatement::OdbcStatement(const OdbcHandle& connection, std::string_view sql)
    : sql_{sql}, handle_{SQL_HANDLE_STMT, &connection} {
    WideText text = toWide(withTypedNullTests(sql));
    handle_.check(SQLPrepareW(handle_.get(), text.data(), static_cast<SQLINTEGER>(text.size())));
}

std::string OdbcStatement::cacheKey(std::string_view sql, std::span<const Value> parameters) {
    std::string key{sql};
    key += '\0';
    for (const Value& parameter : parameters)
        key += static_cast<char>(sqlType(parameter));
    return key;
}

TabrixRecordset OdbcStatement::query(std::span<const Value> parameters) {
    const Running running{handle_.get()};
    run(parameters);
    describeFields();
    std::vector<Record> rows;
    while (!types_.empty() && fetch())
        rows.push_back(readRow());
    return {names_, std::move(rows)};
}

int OdbcStatement::execute(std::span<const Value> parameters) {
    const Running running{handle_.get()};
    run(parameters);
    SQLLEN rows = 0;
    handle_.check(SQLRowCount(handle_.get(), &rows));
    return static_cast<int>(std::max<SQLLEN>(rows, 0));
}

void OdbcStatement::run(std::span<const Value> parameters) {
    SQLSMALLINT expected = 0;
    handle_.check(SQLNumParams(handle_.get(), &expected));
    if (std::cmp_not_equal(expected, parameters.size()))
        throw parameterCountError(sql_);

    struct Buffer {
        WideText text;
        SQLLEN bytes;
    };
    std::vector<Buffer> buffers(parameters.size());
    for (SQLUSMALLINT index = 0; const Value& parameter : parameters) {
        auto& [text, bytes] = buffers[index++];
        text = toWide(serverText(parameter));
        bytes = parameter.isNull() ? SQL_NULL_DATA : std::ssize(text) * SQLLEN{sizeof(SQLWCHAR)};
        handle_.check(SQLBindParameter(handle_.get(), index, SQL_PARAM_INPUT, SQL_C_WCHAR,
                                       sqlType(parameter), text.size(), 0, text.data(), 0, &bytes));
    }
    handle_.check(SQLExecute(handle_.get()));
}

void OdbcStatement::describeFields() {
    SQLSMALLINT count = 0;
    handle_.check(SQLNumResultCols(handle_.get(), &count));
    if (names_ && std::cmp_equal(count, types_.size()))
        return;
    auto names = std::make_shared<FieldNames>();
    std::vector<SQLLEN> types(static_cast<std::size_t>(count));
    for (SQLUSMALLINT field = 0; SQLLEN & type : types) {
        ++field;
        names->add(fieldAttribute(field, SQL_DESC_BASE_TABLE_NAME),
                   fieldAttribute(field, SQL_DESC_LABEL));
        handle_.check(SQLColAttribute(handle_.get(), field, SQL_DESC_CONCISE_TYPE, nullptr, 0,
                                      nullptr, &type));
    }
    names_ = std::move(names);
    types_ = std::move(types);
}

std::string OdbcStatement::fieldAttribute(SQLUSMALLINT field, SQLUSMALLINT attribute) const {
    std::array<SQLWCHAR, 256> text{};
    handle_.check(SQLColAttributeW(handle_.get(), field, attribute, text.data(), sizeof text,
                                   nullptr, nullptr));
    return fromWide({text.begin(), std::ranges::find(text, 0)});
}

bool OdbcStatement::fetch() const {
    const SQLRETURN outcome = SQLFetch(handle_.get());
    handle_.check(outcome);
    return outcome != SQL_NO_DATA;
}

std::optional<std::string> OdbcStatement::fieldText(SQLUSMALLINT field) const {
    WideText text;
    std::array<SQLWCHAR, 512> piece{};
    for (SQLRETURN outcome = SQL_SUCCESS_WITH_INFO; outcome == SQL_SUCCESS_WITH_INFO;) {
        SQLLEN bytesLeft = 0;
        piece[0] = 0;
        outcome =
            SQLGetData(handle_.get(), field, SQL_C_WCHAR, piece.data(), sizeof piece, &bytesLeft);
        handle_.check(outcome);
        if (bytesLeft == SQL_NULL_DATA)
            return std::nullopt;
        text.insert(text.end(), piece.begin(), std::ranges::find(piece, 0));
    }
    return fromWide(text);
}

Record OdbcStatement::readRow() const {
    std::vector<Value> values;
    values.reserve(types_.size());
    for (SQLUSMALLINT field = 0; const SQLLEN type : types_) {
        std::optional<std::string> text = fieldText(++field);
        values.push_back(readField(*names_, field - 1u, [&] {
            return text ? readValue(std::move(*text), type) : Value{};
        }));
    }
    return {names_, std::move(values)};
}

} // namespace vatrel
