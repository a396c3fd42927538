#include "platform/value.h"

#include "platform/conversions.h"
#include "platform/error.h"
#include "platform/text.h"

#include <algorithm>
#include <utility>

namespace vatrel {
namespace {

template <typename... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};
template <typename... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

/// Reads a value as T through the cases given; NULL is T's empty value, any other type error 13.
template <typename T, typename... Cases>
T readAs(const Value& value, Cases... cases) {
    return std::visit<T>(
        Overloaded{[](std::monostate) { return T{}; },
                   [&](const auto&) -> T { throw typeMismatchError(value.text()); }, cases...},
        value.variant());
}

/// A date in a text is the user's, or the database's own form from an expression such as MAX.
std::optional<Date> dateInText(const std::string& text) {
    const auto stored = Timestamp::fromIso(text);
    return stored ? stored->date : InData(text);
}

std::string quoted(std::string_view text) {
    return "'" + SostituisciSegnaposti(text, {{"'", "''"}}) + "'";
}

} // namespace

std::string Value::text() const {
    return std::visit(Overloaded{[](std::monostate) { return std::string{}; },
                                 [](const std::string& text) { return text; },
                                 [](Date date) { return date.text(); },
                                 [](Timestamp timestamp) { return timestamp.text(); },
                                 [](auto number) { return NumeroInTesto(number); }},
                      variant_);
}

int Value::integer() const {
    return readAs<int>(
        *this,
        [](std::int64_t number) {
            if (!std::in_range<int>(number))
                throw overflowError();
            return static_cast<int>(number);
        },
        [](double number) { return InLong(number); },
        [](Currency amount) { return InLong(amount.toDouble()); },
        [](const std::string& text) { return InLong(text); });
}

double Value::number() const {
    return readAs<double>(
        *this, [](std::int64_t number) { return static_cast<double>(number); },
        [](double number) { return number; }, [](Currency amount) { return amount.toDouble(); },
        [](const std::string& text) { return InDoppio(text); });
}

Currency Value::amount() const {
    return readAs<Currency>(
        *this,
        [](std::int64_t number) {
            return Currency::checked(Currency::Wide{number} * Currency::scale);
        },
        [](double number) { return Currency::fromDouble(number); },
        [](Currency amount) { return amount; },
        [](const std::string& text) { return InValuta(text); });
}

std::optional<Date> Value::date() const {
    const auto date = readAs<std::optional<Date>>(
        *this, [](Date date) { return date; }, [](Timestamp timestamp) { return timestamp.date; },
        [](const std::string& text) { return dateInText(text); });
    return IsVuoto(date) ? std::nullopt : date;
}

template <std::same_as<Value> V>
bool IsVuoto(const V& valore) {
    return std::visit(Overloaded{[](std::monostate) { return true; },
                                 [](const std::string& text) { return IsVuoto(text); },
                                 [](Date date) { return IsVuoto(date); },
                                 [](Timestamp timestamp) { return IsVuoto(timestamp.date); },
                                 [](const auto&) { return false; }},
                      valore.variant());
}
template bool IsVuoto(const Value&);

Value MinMax(std::initializer_list<Value> valori) {
    Value least;
    for (const Value& valore : valori) {
        if (!IsVuoto(valore) && (least.isNull() || valore.number() < least.number()))
            least = valore;
    }
    return least;
}

Value ConvertiValore(const Value& valore, TipoValore tipo) {
    if (tipo != TipoValore::Testo && IsVuoto(valore))
        return {};
    switch (tipo) {
    case TipoValore::Intero:
        return InIntero(valore.text());
    case TipoValore::Long:
        return valore.integer();
    case TipoValore::Singolo:
    case TipoValore::Doppio:
        return valore.number();
    case TipoValore::Valuta:
        return valore.amount();
    case TipoValore::Data:
        return valore.date();
    case TipoValore::Testo:
        return valore.text();
    }
    throw Error{errors::invalidCall, concat("Tipo di dato sconosciuto: ", static_cast<int>(tipo))};
}

std::string ValoreSql(const Value& valore, TipoValore tipo) {
    const Value converted = ConvertiValore(valore, tipo);
    if (converted.isNull())
        return "NULL";
    if (const auto* date = std::get_if<Date>(&converted.variant()))
        return quoted(date->iso());

    std::string text = converted.text();
    if (tipo != TipoValore::Testo) {
        std::ranges::replace(text, ',', '.');
        return text;
    }
    // A NUL would end the statement for the driver, in the middle of the literal.
    if (text.find('\0') != std::string::npos)
        throw typeMismatchError(text);
    return quoted(text);
}

} // namespace vatrel
