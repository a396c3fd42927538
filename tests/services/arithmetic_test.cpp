#include "services/arithmetic.h"
#include "support/company.h"

namespace vatrel::testing {
namespace {

TEST(Arithmetic, ACascadeOfDiscountsBecomesOnePercentage) {
    const struct {
        const char* text;
        double base;
        double expected;
        bool invalid = false;
    } cases[] = {
        {"10", 0, 10},       {"10 + 5", 0, 14.5},    {"10+5-3", 0, 11.935},
        {"12,5", 20, 30},    {"10+", 0, 10},         {"-3", 0, -3},
        {"+10", 0, 10},      {"  ", 7, 7},           {"33,3333333", 0, 33.333333},
        {"+-5", 7, 7, true}, {"10+ +5", 0, 0, true}, {"10.5", 0, 0, true},
        {"10%", 0, 0, true}, {"1,2,3", 7, 7, true},  {"10,", 0, 10},
    };
    for (const auto& c : cases) {
        const ScontoComposto result = CalcScontoComposto(c.text, c.base, 6);
        EXPECT_DOUBLE_EQ(result.percentuale, c.expected) << c.text;
        EXPECT_EQ(result.nonValido, c.invalid) << c.text;
    }
    EXPECT_NEAR(CalcScontoComposto("33,3333333", 0, {}).percentuale, 33.3333333, 1e-10);
}

TEST(Arithmetic, VatIsRoundedToTheNearestOrInTheTreasurysFavour) {
    const struct {
        Currency amount;
        double rate;
        int decimals;
        const char* arrotIvaEuro;
        Currency vatOnIt;
        Currency taxableInIt;
    } cases[] = {
        {122_cur, 22, 2, "A", 26.84_cur, 100_cur},
        {10.01_cur, 22, 2, "A", 2.20_cur, 8.20_cur},
        {10.01_cur, 22, 2, "s", 2.21_cur, 8.20_cur},
        {-10.01_cur, 22, 2, "S", -2.21_cur, -8.20_cur},
        {10_cur, 22, 2, "A", 2.20_cur, 8.20_cur},
        {10_cur, 22, 2, "S", 2.20_cur, 8.19_cur},
        {1001_cur, 20, 0, "A", 201_cur, 834_cur},
        {0.25_cur, 22, 2, "A", 0.06_cur, 0.20_cur}, // 0.20 + 0.04 falls short, and stays so
        {0.19_cur, 22, 2, "A", 0.04_cur, 0.15_cur}, // 0.16 + 0.04 would exceed it
        {-0.19_cur, 22, 2, "A", -0.04_cur, -0.16_cur},
        {1.2345_cur, 0, 2, "A", 0_cur, 1.2345_cur},
    };
    Desk desk;
    for (const auto& c : cases) {
        SCOPED_TRACE(concat(c.amount, " ", c.arrotIvaEuro));
        desk.context.gsArrotIvaEuro = c.arrotIvaEuro;
        EXPECT_EQ(CalcPercentuale(desk.context, c.amount, c.rate, c.decimals), c.vatOnIt);
        EXPECT_EQ(ScorporoIva(desk.context, c.amount, c.rate, c.decimals), c.taxableInIt);
    }
    EXPECT_EQ(errorOf([&] { ScorporoIva(desk.context, 1_cur, -100, 2); }), errors::divisionByZero);
}

TEST(Arithmetic, ThePriceIsRoundedBeforeTheQuantityMultipliesIt) {
    EXPECT_EQ(PrezzoScontato(9.99_cur, 15, 2), 8.49_cur);
    EXPECT_DOUBLE_EQ(ImportoScontato(9.99, 100, 15, 2), 849);
    EXPECT_DOUBLE_EQ(ImportoScontato(9.99, 100, 15, {}), 849.15);
}

TEST(Arithmetic, AWithholdingRateFromAHundredUpIsACode) {
    const struct {
        double rate;
        Currency taxable;
        double tax;
    } cases[] = {
        {20, 1000.01_cur, 200.002},  {99.99, 1000.01_cur, 999.909999},
        {100, 1000.01_cur, 10.0001}, {2000.5, 500.01_cur, 100.002},
        {2350.25, 250_cur, 58.75},   {2300.3333, 333.30_cur, 76.659},
    };
    for (const auto& c : cases) {
        const Ritenuta result = CalcRitenuta(1000.01_cur, c.rate, 2);
        EXPECT_EQ(result.imponibile, c.taxable) << c.rate;
        EXPECT_NEAR(result.importo, c.tax, 1e-9) << c.rate;
    }
}

TEST(Arithmetic, OnlyDebitTurnsIntoCredit) {
    EXPECT_EQ(InvertiSegno("d"), "A");
    EXPECT_EQ(InvertiSegno("A"), "D");
    EXPECT_EQ(InvertiSegno(""), "D");
}

} // namespace
} // namespace vatrel::testing
