#include "platform/rounding.h"
#include "support/basics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vatrel::testing {
namespace {

TEST(Currency, SumsAreExactAndNeverWrap) {
    EXPECT_EQ(0.1_cur + 0.2_cur, 0.3_cur);
    EXPECT_EQ(1'234.56_cur * -3, -3'703.68_cur);

    const Currency most = 922'337'203'685'477.5807_cur;
    EXPECT_EQ(errorOf([&] { (void)(most + 0.0001_cur); }), errors::overflow);
    EXPECT_EQ(errorOf([&] { (void)(most * 2); }), errors::overflow);
    EXPECT_EQ(errorOf([&] { (void)-(-most - 0.0001_cur); }), errors::overflow);
    for (const double value : {1e15, -1e300, std::nan("")})
        EXPECT_EQ(errorOf([&] { Currency::fromDouble(value); }), errors::overflow) << value;
}

TEST(Currency, AProductOfAmountsRoundsHalvesToEven) {
    EXPECT_EQ(30_cur * 33.333_cur, 999.99_cur);
    EXPECT_EQ(0.05_cur * 0.003_cur, 0.0002_cur);
    EXPECT_EQ(-0.05_cur * 0.005_cur, -0.0002_cur);
    EXPECT_EQ(-0.051_cur * 0.005_cur, -0.0003_cur);
    EXPECT_EQ(errorOf([] { (void)(100'000'000_cur * 100'000'000_cur); }), errors::overflow);
}

TEST(Currency, FromADoubleHalvesGoToEven) {
    const std::pair<double, Currency> cases[] = {
        {0.00005, 0_cur},        {0.00015, 0.0002_cur},   {0.00025, 0.0002_cur},
        {-0.00015, -0.0002_cur}, {-0.00025, -0.0002_cur}, {0.000251, 0.0003_cur},
        {0.1 + 0.2, 0.3_cur},    {1e-300, 0_cur},         {99999999999.9999, 99999999999.9999_cur},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(Currency::fromDouble(value), expected) << value;
}

TEST(Arrotonda, RoundsDecimallyInEveryMode) {
    const struct {
        double value;
        const char* mode;
        double step;
        int exponent;
        double expected;
    } cases[] = {
        {1.005, "A", 1, -2, 1.01},
        {-1.005, "A", 1, -2, -1.01},
        {2.5, "5", 1, 0, 3},
        {2.4, "", 1, 0, 2},
        {1.004999999, "?", 1, -2, 1},
        {1.10, "S", 1, -2, 1.10},
        {1.101, "s", 1, -2, 1.11},
        {-1.109, "S", 1, -2, -1.10},
        {0.1 + 0.2 - 0.3, "S", 1, -2, 0},
        {1234.56 - 1234.46, "T", 1, -2, 0.10},
        {-1.109, "T", 1, -2, -1.10},
        {-1.101, "I", 1, -2, -1.11},
        {4.35 * 100, "I", 1, 0, 435},
        {0.123456785, "A", 1, -8, 0.12345679},
        {1'250, "A", 100, 0, 1'300},
        {1'201, "S", 5, 2, 1'500},
        {12.37, "A", 0.05, 0, 12.35},
        {12.371, "S", 0, -2, 12.371},
        {1e30, "A", 1, -2, 1e30},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Arrotonda(c.value, ArrotondamentoDaLettera(c.mode), c.step, c.exponent),
                  c.expected)
            << c.value << " " << c.mode;
}

TEST(Arrotonda, AnAmountKeepsDigitsThatADoubleWouldLose) {
    EXPECT_EQ(ArrotondaImporto(900'000'000'000'000.005_cur, Arrotondamento::Vicino, 2),
              900'000'000'000'000.01_cur);
    EXPECT_EQ(ArrotondaImporto(-0.5_cur, Arrotondamento::Vicino, 0), -1_cur);
    EXPECT_EQ(ArrotondaImporto(8.345, Arrotondamento::Tronca, 2), 8.34_cur);
}

TEST(Numbers, ComparisonMinimumAndQuotient) {
    EXPECT_EQ(ConfrontaValori(0.1 + 0.2, 0.3), 0);
    EXPECT_EQ(ConfrontaValori(1.004, 1.001, -2), 0);
    EXPECT_EQ(ConfrontaValori(1.005, 1.001, -2), 1);
    EXPECT_EQ(ConfrontaValori(-0.00000001, 0), -1);
    EXPECT_EQ(MinMax({{}, 7, "", 2.5_cur, 3.0}), Value{2.5_cur});
    EXPECT_EQ(Quoziente(5, 0), 0);
}

} // namespace
} // namespace vatrel::testing
