#include "journal/footer_conversion.h"
#include "support/invoices.h"

namespace vatrel::testing {
namespace {

class FooterConversion : public ::testing::Test {
protected:
    void add(const char* code, Currency rate, const Imputazione& where, Currency taxable,
             Currency tax) {
        scIva& line = footer.ogIve.AddIva(code, {.odAliquota = rate});
        line.Aggiungi(where, &Importi::odImpon, taxable);
        line.Aggiungi(where, &Importi::odImpos, tax);
    }

    /// At three Dollars to the Euro.
    PiedeInMonetaConto convert(const char* currency = "USD") {
        return ConvertiPiedeInMonetaConto(company.context, footer, {currency, 3, "/"});
    }

    Company company;
    Piede footer;
};

TEST_F(FooterConversion, LeavesAFooterInTheCompanysCurrencyWhole) {
    footer.odTotFattura = 122_cur;
    footer.odSpeseScad = {1.5};
    const Piede same = convert("EURO").pgPiede;
    EXPECT_EQ(same.odTotFattura, 122_cur);
    EXPECT_EQ(same.odSpeseScad.size(), 1U);
}

TEST_F(FooterConversion, GivesTheOddVatToTheLastAccountAndReportsTheOddTaxable) {
    add("22", 22_cur, {accounts::sales}, 100_cur, 22_cur);
    add("22", 22_cur, {accounts::services, "NORD"}, 100_cur, 22_cur);
    add("22", 22_cur, {accounts::services, "SUD"}, 100_cur, 22_cur);

    const auto [converted, difference] = convert();

    const scIva& line = converted.ogIve.ogIva("22");
    EXPECT_EQ(line.odImpon, 100_cur);
    EXPECT_EQ(line.odImpos, 22_cur);
    EXPECT_EQ(difference, 0.01_cur);
    ASSERT_EQ(line.ocCollControPte.size(), 2U);
    EXPECT_EQ(line.ocCollControPte[0].odImpos, 7.33_cur);
    const scControP& last = line.ocCollControPte[1];
    EXPECT_EQ(last.odImpon, 66.66_cur);
    EXPECT_EQ(last.odImpos, 14.67_cur);
    ASSERT_EQ(last.ocCdcCompetenza.size(), 2U);
    EXPECT_EQ(last.ocCdcCompetenza[0].osCentroDiCosto, "NORD");
    EXPECT_EQ(last.ocCdcCompetenza[0].odImpos, 7.34_cur);
    EXPECT_EQ(last.ocCdcCompetenza[1].odImpos, 7.33_cur);
}

TEST_F(FooterConversion, MarksTheVatAsForcedByTheConvertedFiguresAlone) {
    add("22", 22_cur, {accounts::sales}, 0.20_cur, 0.04_cur); // 22% of 0.07 is 0.02, not 0.01
    add("10", 10_cur, {accounts::sales}, 300_cur, 30.01_cur);
    footer.ogIve.ocCollIva.back().obForzato = true;

    const Piede converted = convert().pgPiede;

    EXPECT_TRUE(converted.ogIve.ogIva("22").obForzato);
    EXPECT_FALSE(converted.ogIve.ogIva("10").obForzato);
}

TEST_F(FooterConversion, WorksTheTotalsOutAgain) {
    add("22", 22_cur, {accounts::sales}, 3000_cur, 660_cur);
    add("E10", 0_cur, {accounts::sales}, 300_cur, 0_cur);
    footer.odAcconto = 3_cur;
    footer.odAbbuono = 6_cur;
    footer.odTotOmaggi = 12_cur;
    footer.odRitAcc = 600_cur;
    footer.ouTotCassaPrev = 120_cur;
    footer.contoCassaPrev = accounts::pensionFund;

    EXPECT_EQ(convert().pgPiede.odTotFattura, 1320_cur);
    EXPECT_EQ(convert().pgPiede.odTotPagare, 1113_cur);
    footer.obCassaPrevNoImpon = true;
    EXPECT_EQ(convert().pgPiede.odTotPagare, 1073_cur);
    EXPECT_EQ(convert().pgPiede.contoCassaPrev, accounts::pensionFund);
}

TEST_F(FooterConversion, CountsAnyCompanyCurrencyButTheLiraAsEuro) {
    add("22", 22_cur, {accounts::sales}, 300_cur, 66_cur);
    for (const auto& [currency, total] : {std::pair{"L.", 236'225_cur}, {"EUR", 122_cur}}) {
        company.menu.values["Ditta.Moneta"] = currency;
        company.reloadSettings();
        EXPECT_EQ(convert().pgPiede.odTotFattura, total) << currency;
    }
}

} // namespace
} // namespace vatrel::testing
