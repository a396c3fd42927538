#include "platform/database/table.h"

#include "platform/database/driver.h"
#include "platform/error.h"
#include "platform/text.h"

#include <cmath>
#include <utility>

namespace vatrel {
namespace {

template <typename... Types>
bool holds(const Value& value) {
    return (std::holds_alternative<Types>(value.variant()) || ...);
}

Error inexactError(const Value& value) {
    return Error{errors::overflow,
                 concat("Il valore ", value, " non può essere memorizzato esattamente")};
}

double toReal(const Value& value) {
    if (holds<Date, Timestamp>(value))
        throw typeMismatchError(value.text());
    const double number = value.number();
    if (!std::isfinite(number))
        throw overflowError();
    return number;
}

/// The two differ by no more than the noise that binary arithmetic leaves behind.
bool sameNumber(double a, double b) {
    return std::abs(a - b) <= 1e-9 + 1e-15 * std::abs(a);
}

std::int64_t toInteger(const Value& value, int bits) {
    std::int64_t integer = 0;
    if (const auto* given = std::get_if<std::int64_t>(&value.variant())) {
        integer = *given;
    } else {
        constexpr double largestExact = 0x1p53;
        const double number = toReal(value);
        if (std::abs(number) >= largestExact || !sameNumber(number, std::round(number)))
            throw inexactError(value);
        integer = std::llround(number);
    }
    const std::int64_t highest = INT64_MAX >> (64 - bits);
    if (integer > highest || integer < -highest - 1)
        throw inexactError(value);
    return integer;
}

Currency toAmount(const Value& value) {
    const bool keepsDecimals = holds<Currency, std::int64_t>(value) ||
                               sameNumber(toReal(value), value.amount().toDouble());
    const Currency amount = value.amount();
    if (!keepsDecimals || !survivesStorage(amount))
        throw inexactError(value);
    return amount;
}

Value toDate(const Value& value) {
    if (holds<Date>(value))
        return value;
    if (!holds<Timestamp, std::string>(value))
        throw typeMismatchError(value.text());
    return value.date();
}

Value toTimestamp(const Value& value) {
    if (holds<Timestamp>(value))
        return value;
    const Value day = toDate(value);
    return day.isNull() ? day : Timestamp{std::get<Date>(day.variant())};
}

std::string toText(const Value& value, std::size_t maxLength) {
    std::string text = value.text();
    checkStorable(text);
    if (maxLength != 0 && text.size() > maxLength && characterCount(text) > maxLength)
        throw Error{errors::textTooLong, concat("Testo troppo lungo (", characterCount(text),
                                                " caratteri, al massimo ", maxLength, ")")};
    return text;
}

} // namespace

Value Column::convert(const Value& value) const {
    if (value.isNull() || (type != ColumnType::Text && holds<std::string>(value) && IsVuoto(value)))
        return {};
    switch (type) {
    case ColumnType::Integer:
        return toInteger(value, bits);
    case ColumnType::Real:
        return toReal(value);
    case ColumnType::Amount:
        return toAmount(value);
    case ColumnType::Date:
        return toDate(value);
    case ColumnType::Timestamp:
        return toTimestamp(value);
    case ColumnType::Text:
        break;
    }
    return toText(value, maxLength);
}

Table::Table(std::string name, std::vector<Column> columns, std::vector<std::size_t> primaryKey)
    : name_{std::move(name)}, columns_{std::move(columns)}, primaryKey_{std::move(primaryKey)} {
    for (std::size_t index = 0; index < columns_.size(); ++index)
        index_.add(columns_[index].name, index);
}

std::optional<std::size_t> Table::find(std::string_view column) const {
    return index_.find(column);
}

std::string quoteName(std::string_view name) {
    std::string quoted = "\"";
    for (const char character : name)
        quoted.append(character == '"' ? 2 : 1, character);
    return quoted + '"';
}

} // namespace vatrel
