#pragma once

#include "platform/error.h"

#include <compare>
#include <cstdint>

namespace vatrel {

/// An amount with exactly four decimals. Every operation that does not fit raises error 6.
class Currency {
public:
    static constexpr int decimals = 4;
    static constexpr std::int64_t scale = 10'000;

    constexpr Currency() = default;
    constexpr explicit Currency(int units) : scaled_{units * scale} {}
    explicit Currency(double) = delete; // say fromDouble: it rounds

    static constexpr Currency fromScaled(std::int64_t tenThousandths) {
        Currency amount;
        amount.scaled_ = tenThousandths;
        return amount;
    }

    /// Rounds to four decimals, halves to even.
    static Currency fromDouble(double value);

    constexpr std::int64_t scaled() const { return scaled_; }
    constexpr double toDouble() const { return static_cast<double>(scaled_) / scale; }

    constexpr bool isZero() const { return scaled_ == 0; }
    constexpr bool isNegative() const { return scaled_ < 0; }
    constexpr bool isPositive() const { return scaled_ > 0; }
    constexpr Currency abs() const { return isNegative() ? -*this : *this; }

    constexpr Currency& operator+=(Currency other) {
        return *this = checked(static_cast<Wide>(scaled_) + other.scaled_);
    }
    constexpr Currency& operator-=(Currency other) {
        return *this = checked(static_cast<Wide>(scaled_) - other.scaled_);
    }
    constexpr Currency operator-() const { return Currency{} - *this; }

    friend constexpr Currency operator+(Currency a, Currency b) { return a += b; }
    friend constexpr Currency operator-(Currency a, Currency b) { return a -= b; }
    friend constexpr Currency operator*(Currency amount, int factor) {
        return checked(static_cast<Wide>(amount.scaled_) * factor);
    }
    /// Rounds to four decimals, halves to even.
    friend constexpr Currency operator*(Currency a, Currency b) {
        const Wide product = static_cast<Wide>(a.scaled_) * b.scaled_;
        const int sign = product < 0 ? -1 : 1;
        const Wide whole = product * sign / scale;
        const Wide rest = product * sign % scale;
        const bool up = rest > scale / 2 || (rest == scale / 2 && whole % 2 != 0);
        return checked((up ? whole + 1 : whole) * sign);
    }
    friend Currency operator*(Currency, double) = delete; // go through toDouble and round

    friend constexpr bool operator==(Currency, Currency) = default;
    friend constexpr std::strong_ordering operator<=>(Currency, Currency) = default;

    /// Holds any sum or product of two scaled amounts.
    using Wide = __int128_t;

    /// The amount of so many ten-thousandths, if it fits.
    static constexpr Currency checked(Wide tenThousandths) {
        if (tenThousandths < INT64_MIN || tenThousandths > INT64_MAX)
            throw overflowError();
        return fromScaled(static_cast<std::int64_t>(tenThousandths));
    }

private:
    std::int64_t scaled_ = 0;
};

/// The decimals that the amount needs to be written exactly, from 0 to 4: 1 for 12.50. A currency
/// with fewer would drop what the others hold.
constexpr int DecimaliUsati(Currency importo) {
    int usati = Currency::decimals;
    for (std::int64_t resto = importo.scaled(); usati > 0 && resto % 10 == 0; resto /= 10)
        --usati;
    return usati;
}

/// An exact amount in source code: 1'234.56_cur.
constexpr Currency operator""_cur(const char* digits) {
    Currency::Wide value = 0;
    Currency::Wide unit = Currency::scale;
    for (bool fraction = false; *digits != '\0'; ++digits) {
        if (*digits == '.') {
            fraction = true;
        } else if (*digits != '\'') {
            value = value * 10 + (*digits - '0');
            unit /= fraction ? 10 : 1;
        }
    }
    if (unit == 0)
        throw overflowError();
    return Currency::checked(value * unit);
}

} // namespace vatrel
