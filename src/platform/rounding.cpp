#include "platform/rounding.h"

#include "platform/text.h"

#include <array>
#include <charconv>
#include <cmath>

// Rounding is done on decimal digits, in integers: a double cannot hold 1.005, and scaling it in
// binary would round it down.

namespace vatrel {
namespace {

using Wide = Currency::Wide;

/// Doubles are worked on as whole numbers of 10^-12. That is well below the 8 decimals that
/// callers ask for, and well above what a subtraction of two amounts leaves as noise.
constexpr int workingDecimals = 12;
/// From here up a double has no fraction left to round, and the working form would overflow.
constexpr double workingLimit = 1e24;

constexpr auto powersOfTen = [] {
    std::array<Wide, 39> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

Wide powerOfTen(int exponent) {
    return powersOfTen.at(static_cast<std::size_t>(exponent));
}

/// digits × 10^exponent.
struct Decimal {
    Wide digits = 0;
    int exponent = 0;
};

/// The 15 significant digits of a finite double, which are free of binary noise.
Decimal significantDigits(double value) {
    std::array<char, 32> text{}; // d.dddddddddddddde±xx
    std::to_chars(text.begin(), text.end(), std::abs(value), std::chars_format::scientific, 14);

    std::int64_t digits = text[0] - '0';
    for (std::size_t i = 2; i < 16; ++i)
        digits = digits * 10 + (text[i] - '0');
    int exponent = 0;
    std::from_chars(&text[18], text.end(), exponent);
    exponent = (text[17] == '-' ? -exponent : exponent) - 14;

    for (; digits != 0 && digits % 10 == 0; digits /= 10)
        ++exponent;
    return {value < 0 ? -digits : digits, exponent};
}

/// How many whole units the value comes to.
Wide countUnits(Wide value, Wide unit, Arrotondamento mode) {
    const Wide count = value / unit;
    const Wide rest = value - count * unit;
    switch (mode) {
    case Arrotondamento::Tronca:
        return count;
    case Arrotondamento::Superiore:
        return rest > 0 ? count + 1 : count;
    case Arrotondamento::Inferiore:
        return rest < 0 ? count - 1 : count;
    case Arrotondamento::Vicino:
        break;
    }
    return count + (2 * rest >= unit ? 1 : 0) - (2 * rest <= -unit ? 1 : 0);
}

Wide inWorkingUnits(Decimal value) {
    const int shift = value.exponent + workingDecimals;
    if (shift >= 0)
        return value.digits * powerOfTen(shift);
    return shift < -16 ? 0 : countUnits(value.digits, powerOfTen(-shift), Arrotondamento::Vicino);
}

/// Both operands are exact, so the result is the double nearest to the decimal.
double toDouble(Decimal value) {
    const auto digits = static_cast<double>(value.digits);
    const auto power = static_cast<double>(powerOfTen(std::abs(value.exponent)));
    return value.exponent < 0 ? digits / power : digits * power;
}

} // namespace

Currency Currency::fromDouble(double value) {
    if (!(std::abs(value) < workingLimit))
        throw overflowError();
    const Wide working = inWorkingUnits(significantDigits(value));
    const Wide unit = powerOfTen(workingDecimals - decimals);
    const Wide nearest = countUnits(working, unit, Arrotondamento::Vicino);
    const Wide distance = working - nearest * unit;
    const bool halfway = 2 * distance == unit || 2 * distance == -unit;
    return checked(halfway && nearest % 2 != 0 ? working / unit : nearest);
}

Arrotondamento ArrotondamentoDaLettera(std::string_view lettera) {
    if (sameText(lettera, "T"))
        return Arrotondamento::Tronca;
    if (sameText(lettera, "S"))
        return Arrotondamento::Superiore;
    if (sameText(lettera, "I"))
        return Arrotondamento::Inferiore;
    return Arrotondamento::Vicino;
}

double Arrotonda(double valore, Arrotondamento modo, double passo, int esponente) {
    if (!std::isfinite(valore) || !(std::abs(passo) * std::pow(10.0, esponente) < workingLimit))
        throw overflowError();
    if (passo == 0 || std::abs(valore) >= workingLimit)
        return valore;

    Decimal unit = passo == 1 ? Decimal{1, 0} : significantDigits(std::abs(passo));
    unit.exponent += esponente;
    if (unit.exponent < -workingDecimals)
        unit = {inWorkingUnits(unit), -workingDecimals};
    if (unit.digits == 0)
        return valore;

    const Wide count =
        countUnits(inWorkingUnits(significantDigits(valore)), inWorkingUnits(unit), modo);
    return toDouble({count * unit.digits, unit.exponent});
}

Currency ArrotondaImporto(double valore, Arrotondamento modo, int decimali) {
    return Currency::fromDouble(Arrotonda(valore, modo, 1, -decimali));
}

Currency ArrotondaImporto(Currency valore, Arrotondamento modo, int decimali) {
    constexpr int wholeDigits = 15;
    if (decimali >= Currency::decimals)
        return valore;
    if (decimali < -wholeDigits)
        throw overflowError();
    const Wide unit = powerOfTen(Currency::decimals - decimali);
    return Currency::checked(countUnits(valore.scaled(), unit, modo) * unit);
}

int ConfrontaValori(double primo, double secondo, int esponente) {
    const double a = Arrotonda(primo, Arrotondamento::Vicino, 1, esponente);
    const double b = Arrotonda(secondo, Arrotondamento::Vicino, 1, esponente);
    return (a > b ? 1 : 0) - (a < b ? 1 : 0);
}

double Quoziente(double dividendo, double divisore) {
    return divisore == 0 ? 0 : dividendo / divisore;
}

} // namespace vatrel
