#include "platform/conversions.h"

#include "platform/error.h"
#include "platform/rounding.h"
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace vatrel {
namespace {

bool allDigits(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

/// "1.234.567": one to three digits, the first not 0, then groups of three.
bool isGrouped(std::string_view text) {
    const std::size_t lead = text.find('.');
    if (lead < 1 || lead > 3 || text[0] == '0' || (text.size() - lead) % 4 != 0)
        return false;
    for (std::size_t at = lead; at < text.size(); at += 4) {
        if (text[at] != '.' || !allDigits(text.substr(at + 1, 3)))
            return false;
    }
    return true;
}

/// A number as it was written, with nothing but digits on either side of its separator.
struct WrittenNumber {
    bool negative = false;
    std::string whole;
    std::string fraction;
};

WrittenNumber readNumber(std::string_view original) {
    WrittenNumber number{.whole = trim(original)};
    std::string& whole = number.whole;
    if (whole.empty())
        return number;
    if (whole[0] == '+' || whole[0] == '-') {
        number.negative = whole[0] == '-';
        whole = trim(std::string_view{whole}.substr(1));
    }

    std::size_t separator = whole.find(',');
    if (separator == std::string::npos && !isGrouped(whole))
        separator = whole.find('.');
    if (separator != std::string::npos) {
        number.fraction = whole.substr(separator + 1);
        whole.resize(separator);
    }
    if (isGrouped(whole))
        std::erase(whole, '.');

    if (!allDigits(whole) || !allDigits(number.fraction) ||
        (whole.empty() && number.fraction.empty()))
        throw typeMismatchError(original);
    return number;
}

/// The number times 10^decimals, exactly, rounded half to even.
std::int64_t scaled(const WrittenNumber& number, std::size_t decimals) {
    Currency::Wide value = 0;
    const auto append = [&](char digit) {
        value = value * 10 + (digit - '0');
        if (value > Currency::Wide{std::numeric_limits<std::int64_t>::max()} + 1)
            throw overflowError();
    };
    const std::string& fraction = number.fraction;
    std::ranges::for_each(number.whole, append);
    for (std::size_t at = 0; at < decimals; ++at)
        append(at < fraction.size() ? fraction[at] : '0');

    if (fraction.size() > decimals && fraction[decimals] >= '5') {
        const bool halfway = fraction[decimals] == '5' &&
                             fraction.find_first_not_of('0', decimals + 1) == std::string::npos;
        value += halfway ? value % 2 : 1;
    }
    return Currency::checked(number.negative ? -value : value).scaled();
}

/// A field that holds a count or a code takes no fraction: "7,5" is no registration number, and
/// rounding it would store another one. Zeros after the comma are harmless.
template <typename Integer>
int wholeNumber(std::string_view text) {
    const WrittenNumber number = readNumber(text);
    if (number.fraction.find_first_not_of('0') != std::string::npos)
        throw typeMismatchError(text);
    const std::int64_t value = scaled(number, 0);
    if (!std::in_range<Integer>(value))
        throw overflowError();
    return static_cast<int>(value);
}

template <typename Number>
std::optional<Number> attempt(Number (*convert)(std::string_view), std::string_view text) {
    try {
        return convert(text);
    } catch (const Error&) {
        return std::nullopt;
    }
}

std::optional<Date> dateFromParts(std::string_view day, std::string_view month,
                                  std::string_view year) {
    const auto number = [](std::string_view digits, std::size_t longest) {
        int value = -1;
        if (digits.size() <= longest && allDigits(digits))
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return value;
    };
    // A year of one or three digits has lost a digit: "30/04/202" was never meant for the year 202.
    if (year.size() != 2 && year.size() != 4)
        return std::nullopt;
    int fullYear = number(year, 4);
    if (year.size() == 2 && fullYear >= 0)
        fullYear += fullYear < 50 ? 2000 : 1900;
    return Date::tryFrom(number(day, 2), number(month, 2), fullYear);
}

std::string withThousands(std::string digits) {
    const std::size_t sign = digits.starts_with('-') ? 1 : 0;
    for (std::size_t at = digits.size(); at > sign + 3;) {
        at -= 3;
        digits.insert(at, 1, '.');
    }
    return digits;
}

/// The signed whole part of an amount, and its four decimals.
std::pair<std::string, std::string> digitsOf(Currency amount) {
    const std::int64_t whole = std::abs(amount.scaled() / Currency::scale);
    const std::int64_t fraction = std::abs(amount.scaled() % Currency::scale);
    return {(amount.isNegative() ? "-" : "") + std::to_string(whole),
            std::to_string(Currency::scale + fraction).substr(1)};
}

} // namespace

int InIntero(std::string_view testo) {
    return wholeNumber<std::int16_t>(testo);
}

int InLong(std::string_view testo) {
    return wholeNumber<std::int32_t>(testo);
}

int InLong(double valore) {
    const double nearest = std::nearbyint(valore);
    if (!(nearest >= std::numeric_limits<int>::min() && nearest <= std::numeric_limits<int>::max()))
        throw overflowError();
    return static_cast<int>(nearest);
}

float InSingolo(std::string_view testo) {
    const double value = InDoppio(testo);
    if (std::abs(value) > std::numeric_limits<float>::max())
        throw overflowError();
    return static_cast<float>(value);
}

double InDoppio(std::string_view testo) {
    const WrittenNumber number = readNumber(testo);
    const std::string plain = "0" + number.whole + "." + number.fraction;
    double value = 0;
    if (std::from_chars(plain.data(), plain.data() + plain.size(), value).ec != std::errc{})
        throw overflowError();
    return number.negative ? 0 - value : value;
}

Currency InValuta(std::string_view testo) {
    return Currency::fromScaled(scaled(readNumber(testo), Currency::decimals));
}

std::optional<Date> InData(std::string_view testo) {
    const auto date = ProvaInData(testo);
    if (!date && !IsVuoto(testo))
        throw typeMismatchError(testo);
    return date;
}

std::optional<int> ProvaInIntero(std::string_view testo) {
    return attempt<int>(InIntero, testo);
}

std::optional<int> ProvaInLong(std::string_view testo) {
    return attempt<int>(InLong, testo);
}

std::optional<double> ProvaInDoppio(std::string_view testo) {
    return attempt<double>(InDoppio, testo);
}

std::optional<Currency> ProvaInValuta(std::string_view testo) {
    return attempt<Currency>(InValuta, testo);
}

std::optional<Date> ProvaInData(std::string_view testo) {
    const std::string trimmed = trim(testo);
    const std::string_view text = trimmed;
    if (text.size() == 8 && allDigits(text))
        return dateFromParts(text.substr(0, 2), text.substr(2, 2), text.substr(4));

    const std::size_t first = text.find_first_of("/-.");
    if (first == std::string_view::npos)
        return std::nullopt;
    const std::size_t second = text.find(text[first], first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    return dateFromParts(text.substr(0, first), text.substr(first + 1, second - first - 1),
                         text.substr(second + 1));
}

std::string NumeroInTesto(double numero) {
    std::array<char, 400> buffer{}; // the longest double, written out in full
    const auto written =
        std::to_chars(buffer.begin(), buffer.end(), numero + 0.0, std::chars_format::fixed);
    std::string text{buffer.begin(), written.ptr};
    std::ranges::replace(text, '.', ',');
    return text;
}

std::string NumeroInTesto(Currency importo) {
    auto [whole, fraction] = digitsOf(importo);
    fraction.erase(fraction.find_last_not_of('0') + 1);
    return fraction.empty() ? whole : whole + "," + fraction;
}

std::string FormattaNumero(Currency importo, int decimali) {
    auto [whole, fraction] = digitsOf(ArrotondaImporto(importo, Arrotondamento::Vicino, decimali));
    if (decimali <= 0)
        return withThousands(whole);
    fraction.resize(static_cast<std::size_t>(decimali), '0');
    return withThousands(whole) + "," + fraction;
}

std::string FormattaNumero(std::int64_t numero) {
    return withThousands(std::to_string(numero));
}

} // namespace vatrel
