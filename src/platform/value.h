#pragma once

#include "platform/currency.h"
#include "platform/date.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vatrel {

/// The content of a field or of a menu message, whose type is known only when it arrives.
class Value {
public:
    using Variant =
        std::variant<std::monostate, std::int64_t, double, Currency, Date, Timestamp, std::string>;

    /// NULL.
    Value() = default;
    Value(std::nullopt_t) {}

    template <std::integral Integer>
    Value(Integer number) : variant_{static_cast<std::int64_t>(number)} {}
    Value(bool) = delete; // flags are stored as letters: say SiNo
    Value(char) = delete;
    Value(double number) : variant_{number} {}
    Value(Currency amount) : variant_{amount} {}
    Value(Date date) : variant_{date} {}
    Value(Timestamp timestamp) : variant_{timestamp} {}
    Value(std::string text) : variant_{std::move(text)} {}
    Value(std::string_view text) : variant_{std::string{text}} {}
    Value(const char* text) : variant_{std::string{text}} {}

    template <typename T>
    Value(const std::optional<T>& maybe) : Value{maybe ? Value{*maybe} : Value{}} {}

    bool isNull() const { return std::holds_alternative<std::monostate>(variant_); }
    const Variant& variant() const { return variant_; }

    /// NULL reads as "", 0 or no date. A value of another type is converted as the user would
    /// write it; one that cannot be raises error 13, one that does not fit error 6.
    std::string text() const;
    int integer() const;
    double number() const;
    Currency amount() const;
    /// The suite's two stand-ins for "no date" read as no date.
    std::optional<Date> date() const;

    /// Same type and same content.
    friend bool operator==(const Value&, const Value&) = default;

private:
    Variant variant_;
};

/// NULL, a blank text or an empty date. No number is empty.
template <std::same_as<Value> V>
bool IsVuoto(const V& valore);

/// The least of the values that are not empty, compared as numbers; NULL when all are empty.
Value MinMax(std::initializer_list<Value> valori);

/// The type codes of the suite's files and look-up filters.
enum class TipoValore {
    Intero = 2,
    Long = 3,
    Singolo = 4,
    Doppio = 5,
    Valuta = 6,
    Data = 7,
    Testo = 8,
};

/// The value converted to the type; a blank value is NULL, unless the type is text.
Value ConvertiValore(const Value& valore, TipoValore tipo);

/// The value as an SQL literal, for the look-up filters that travel as text. Statements bind
/// theirs.
std::string ValoreSql(const Value& valore, TipoValore tipo);

/// Joins texts, numbers, amounts and dates into a message, each as the user reads it.
template <typename... Parts>
std::string concat(const Parts&... parts) {
    std::string text;
    ((text += Value{parts}.text()), ...);
    return text;
}

} // namespace vatrel
