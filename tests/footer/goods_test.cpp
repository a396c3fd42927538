#include "footer_fixture.h"

namespace vatrel::testing {
namespace {

Line goods(Currency value, const Fields& fields, const CodiceConto& account = accounts::sales) {
    return {value, "22", account, fields};
}

class Goods : public ::testing::Test, public InvoicingCompany {};

TEST_F(Goods, AreSummedByVatCodeAccountAndCostCentre) {
    const Piede piede = footer({
        .fields = {{"Acconto", 10}, {"Abbuono", 0.71_cur}},
        .lines = {{30_cur, "E10"},
                  {10.03_cur, "22", accounts::services},
                  goods(10.03_cur, {{"CentroDiCosto", "NORD"}, {"TipoRiga", "a"}}),
                  {10.03_cur, "22", CodiceConto{}},
                  goods(999_cur, {{"TipoRiga", "D"}}),
                  {50.004_cur, "10"}},
    });

    EXPECT_EQ(vatLines(piede), (Rows{"10 50 5", "22 30,09 6,62", "E10 30 0"}));
    // Three times 2.21 is a cent too much, and the last account gives it up.
    EXPECT_EQ(entries(piede, "22"), (Rows{"04-01-0001 10,03 2,21", "04-01-0001 NORD 10,03 2,21",
                                          "04-01-0002 10,03 2,2"}));
    EXPECT_EQ(piede.odTotMerce, 110.09_cur);
    EXPECT_EQ(piede.odTotImponibile, 80.09_cur);
    EXPECT_EQ(piede.odTotEsente, 30_cur);
    EXPECT_EQ(piede.odTotFattura, 121.71_cur);
    EXPECT_EQ(piede.odTotPagare, 111_cur);
    EXPECT_FALSE(piede.obFattEsente);
}

TEST_F(Goods, TheRemainderGoesToAnEntryThatCanBearIt) {
    const auto in = [](const char* centre, Currency value) {
        return goods(value, {{"CentroDiCosto", centre}}, accounts::services);
    };
    EXPECT_EQ(
        entries(
            footer(
                {.lines = {{10.03_cur}, in("A", 0_cur), in("B", 10.03_cur), in("C", 10.03_cur)}}),
            "22"),
        (Rows{"04-01-0001 10,03 2,21", "04-01-0002 A 0 0", "04-01-0002 B 10,03 2,2",
              "04-01-0002 C 10,03 2,21"}));
    // When none can, the first takes it.
    EXPECT_EQ(
        entries(footer({.lines = {{100.03_cur}, in("A", -10.02_cur), in("B", -10.02_cur)}}), "22"),
        (Rows{"04-01-0001 100,03 22,01", "04-01-0002 A -10,02 -2,21", "04-01-0002 B -10,02 -2,2"}));
}

TEST_F(Goods, KeysIgnoreCaseAndACompetenceNeedsItsKindAndFirstDay) {
    const Piede piede = footer({
        .lines =
            {{1_cur, "E10", accounts::sales, {{"CentroDiCosto", "SUD"}}},
             {2_cur, "e10", accounts::sales, {{"CentroDiCosto", "sud"}, {"CompGiornMens", "M"}}},
             {4_cur,
              "E10",
              accounts::sales,
              {{"CompGiornMens", "M"},
               {"DataCompDa", "01/07/2026"_date},
               {"DataCompA", "30/06/2027"_date}}},
             {8_cur, "E10", accounts::sales, {{"DataCompDa", "01/07/2026"_date}}}},
    });
    EXPECT_EQ(
        entries(piede, "e10"),
        (Rows{"04-01-0001 SUD 3 0", "04-01-0001 M01/07/202630/06/2027 4 0", "04-01-0001 8 0"}));
    EXPECT_TRUE(piede.obFattEsente);
}

TEST_F(Goods, EachUsedGoodHasItsOwnLineUnderTheMarginScheme) {
    const std::vector<Line> lines{
        goods(100_cur, {{"BeneUsato", "1"}}), goods(200_cur, {{"BeneUsato", "2"}}), {50_cur}};
    EXPECT_EQ(vatLines(footer({.type = "FM", .lines = lines})),
              (Rows{"22~§1 100 22", "22~§2 200 44", "22 50 11"}));
    EXPECT_EQ(vatLines(footer({.lines = lines})), Rows{"22 350 77"});
}

TEST_F(Goods, VatOnLireIsRoundedUp) {
    // 22% of 10001 is 2200.22.
    EXPECT_EQ(vatLines(footer({.currency = "L.", .lines = {{10'000.5_cur}}})),
              Rows{"22 10001 2201"});
}

TEST_F(Goods, VatIsTakenOutOfPricesThatIncludeIt) {
    const Piede piede = footer({.fields = {{"PrezziIvati", "s"}},
                                .lines = {{122.19_cur}, {110_cur, "10"}},
                                .expenses = {{"IMB", 10_cur, "10"}}});

    // The packing is 10% of the net 200.15, and its VAT is added to it.
    EXPECT_EQ(vatLines(piede), (Rows{"10 120,02 12", "22 100,15 22,04"}));
    EXPECT_EQ(entries(piede, "10"), (Rows{"04-01-0001 100 10", "04-02-0002 20,02 2"}));
    EXPECT_TRUE(piede.ogIve.ogIva("22").obForzato); // 22% of 100.15 is 22.03
    EXPECT_FALSE(piede.ogIve.ogIva("10").obForzato);
    EXPECT_EQ(piede.odTotMerce, 200.15_cur);
    EXPECT_EQ(piede.odTotMerceSco.Valore(1), 200.15);
    EXPECT_EQ(piede.odTotFattura, 254.21_cur);
}

TEST_F(Goods, PaymentDiscountAndGifts) {
    Invoice invoice{.fields = {{"ScontoPag", " 10+5 "}},
                    .lines = {{100_cur},
                              goods(40_cur, {{"FlScontoPag", "N"}}),
                              goods(20_cur, {{"Omaggio", "I"}}),
                              goods(10_cur, {{"Omaggio", "S"}})},
                    .expenses = {{"SCO", 50_cur}, {"TRA", 5_cur}}};
    const Piede piede = footer(invoice);

    // 14.5% comes off 100, 20 and 50.
    EXPECT_EQ(piede.odScontoPag, 14.5_cur);
    EXPECT_EQ(entries(piede, "22"),
              (Rows{"04-01-0001 152,6 33,57", "04-02-0001 5 1,1", "04-02-0002 42,75 9,41"}));
    EXPECT_EQ(piede.ogIve.ogIva("22").odBaseScoPagam, 170_cur);
    EXPECT_EQ(piede.ogIve.ogIva("22").odTotScoPagam, 24.65_cur);
    EXPECT_EQ(piede.odTotMerce, 140_cur);
    EXPECT_EQ(piede.odTotSpese, 55_cur);
    EXPECT_EQ(piede.odTotImpOmaggi, 17.10_cur);
    EXPECT_EQ(piede.odTotOmaggiNoIva, 27.10_cur);
    EXPECT_EQ(piede.odTotOmaggi, 29.30_cur);
    EXPECT_EQ(piede.odTotPagare, 215.13_cur);
    EXPECT_TRUE(piede.obApplScontoPag && piede.obOmaSIvaPres && piede.obOmaTotPres);

    // With the rows already net of it, only the expense is still to be discounted.
    invoice.fields.emplace_back("ScoPagSuDett", "S");
    const Piede onRows = footer(invoice);
    EXPECT_EQ(vatLines(onRows), Rows{"22 217,75 47,91"});
    EXPECT_EQ(onRows.odTotSpese, 47.75_cur);
    EXPECT_FALSE(onRows.obApplScontoPag);
}

TEST_F(Goods, PaymentDiscountAndGiftsWithVatInThePrices) {
    const Piede piede = footer({.fields = {{"ScontoPag", "10"}, {"PrezziIvati", "S"}},
                                .lines = {{122_cur},
                                          goods(12.20_cur, {{"Omaggio", "I"}}),
                                          goods(24.40_cur, {{"Omaggio", "S"}})},
                                .expenses = {{"SCO", 50_cur}}});
    EXPECT_EQ(vatLines(piede), Rows{"22 164 36,08"}); // 90 + 9 + 20 + 45
    EXPECT_EQ(piede.odTotOmaggi, 33.40_cur);          // 9 + 24.40
}

TEST_F(Goods, NoDiscountOnALineWithoutPositiveGoods) {
    const Piede piede = footer({.fields = {{"ScontoPag", "10"}},
                                .lines = {{-100_cur, "10"}, goods(50_cur, {{"Omaggio", "I"}})}});
    EXPECT_EQ(vatLines(piede), (Rows{"10 -100 -10", "22 50 11"}));
    EXPECT_FALSE(piede.obApplScontoPag);
}

TEST_F(Goods, AnExemptGiftIsBookedOnTheLastAccount) {
    const Piede piede = footer({.lines = {{50_cur, "E10", accounts::sales, {{"Omaggio", "S"}}},
                                          {100_cur, "E10", accounts::services}}});
    EXPECT_EQ(entries(piede, "E10"), (Rows{"04-01-0001 0 0", "04-01-0002 150 0"}));
    EXPECT_EQ(piede.odTotPagare, 100_cur);
}

TEST_F(Goods, TheCascadeFollowsEachDiscountOfTheChains) {
    const Piede piede = footer({
        .lines = {{7_cur, "04"},
                  goods(50_cur, {{"ScontoTot", "0"}}),
                  goods(171_cur, {{"Qta", 2}, {"ValUnitario", 100}, {"ScontoTot", "10+5"}}),
                  goods(8_cur, {{"ValUnitario", 10}, {"ScontoTot", "20"}}),
                  goods(500_cur, {{"Omaggio", ""}}),
                  {3_cur, "E10"}},
    });
    const CascataSconti& steps = piede.odTotMerceSco;
    EXPECT_EQ(steps.oiNumSconti(), 3);
    EXPECT_EQ((std::vector{steps.Valore(0), steps.Valore(1), steps.Valore(2), steps.Valore(3),
                           steps.Valore(4)}),
              (std::vector<double>{0, 270, 248, 239, 0}));
    EXPECT_EQ(piede.odTotMerce, 239_cur);

    const Piede trailingSign =
        footer({.lines = {goods(95_cur, {{"ValUnitario", 100}, {"ScontoTot", "5+"}})}});
    EXPECT_EQ(trailingSign.odTotMerceSco.Valore(3), 95);

    // The list value 0.79998 is short of 0.73 and its VAT of 0.07, so the taxable is rounded down.
    const Piede inclusive = footer(
        {.fields = {{"PrezziIvati", "S"}},
         .lines = {goods(0.80_cur, {{"Iva", "10"}, {"Qta", 0.2}, {"ValUnitario", 3.9999_cur}})}});
    EXPECT_EQ(inclusive.odTotMerceSco.Valore(1), 0.72);
}

} // namespace
} // namespace vatrel::testing
