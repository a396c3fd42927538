#include "footer_fixture.h"

namespace vatrel::testing {
namespace {

const Fields subject{{"SoggRitAcc", "S"}};

/// 1150 of its 1350 are subject to withholding.
Invoice fee(double percentage, const std::vector<Expense>& fund = {}) {
    Invoice invoice{.fields = {{"PercRitAcc", percentage}},
                    .lines = {{1000_cur, "22", accounts::services, subject},
                              {200_cur},
                              {100_cur, "E10", accounts::services, subject}},
                    .expenses = fund};
    invoice.expenses.push_back({"TRA", 50_cur, "22", subject});
    return invoice;
}

class Withholding : public ::testing::Test, public InvoicingCompany {};

TEST_F(Withholding, IsTakenOnTheRowsSubjectToIt) {
    const struct {
        double header;
        std::optional<double> requested;
        Currency base, taxed, tax;
    } cases[] = {
        {20, {}, 1150_cur, 1150_cur, 230_cur},     {20, -1, 1150_cur, 1150_cur, 230_cur},
        {20, 4.25, 1150_cur, 1150_cur, 48.88_cur}, {20, 0, 0_cur, 0_cur, 0_cur},
        {400.5, {}, 1150_cur, 575_cur, 23_cur},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(concat(c.header, " ", c.requested));
        const Piede piede = footer(fee(c.header), {.pdPercRitAcc = c.requested});
        EXPECT_EQ(piede.odTotImpRitAcc, c.base);
        EXPECT_EQ(piede.odTotImpRitAccEff, c.taxed);
        EXPECT_EQ(piede.odRitAcc, c.tax);
        EXPECT_EQ(piede.odTotPagare, 1625_cur - c.tax);
    }
}

TEST_F(Withholding, AFailedBaseIsShownAndStopsTheInvoice) {
    // Only the expense to apportion is subject to withholding: it has no line to go to.
    const Piede piede = attempt({.fields = {{"PercRitAcc", 20}},
                                 .lines = {{100_cur}},
                                 .expenses = {{"RIP", 10_cur, "22", subject}}});
    const std::string warning = "Totali ritenuta d'acconto non aggiornati";
    EXPECT_EQ(user.messages, Rows{errorLine(5, "Nessuna riga IVA su cui ripartire le spese",
                                            "Ripartizione IVA spese") +
                                  warning});
    EXPECT_EQ(piede.oiNumErrori, 1);
    EXPECT_EQ(piede.osErrori, errorLine(0, warning, "Calcola ritenuta d'acconto"));
}

class PensionFund : public Withholding {};

TEST_F(PensionFund, IsTaxedButNotWithheldOn) {
    const Piede piede = footer(fee(20, {{"CAS", 4_cur}}));
    EXPECT_EQ(entries(piede, "22"), (Rows{"04-01-0001 200 44", "04-01-0002 1000 220",
                                          "04-02-0001 50 11", "02-06-0001 46 10,12"}));
    EXPECT_EQ(piede.contoCassaPrev, accounts::pensionFund);
    EXPECT_EQ(piede.ogSpesePerc.Valore("1"), 46_cur);
    EXPECT_EQ(piede.odTotSpese, 96_cur);
    EXPECT_EQ(piede.odTotPagare, 1451.12_cur); // 1681.12 less 230
}

TEST_F(PensionFund, OutsideTheTaxableItIsHeldBackAndAlwaysAPercentage) {
    menu.setPersonal("Tutti", "CassaPrevNoImpon", "S");
    const Piede piede = footer(fee(20, {{"CAF", 999_cur, "22", {{"Percentuale", 4}}}}));
    EXPECT_EQ(piede.odTotFattura, 1625_cur);
    EXPECT_EQ(piede.ouTotCassaPrev, 46_cur);
    EXPECT_EQ(piede.ogSpesePerc.Valore("1"), 0_cur);
    EXPECT_EQ(piede.odTotPagare, 1349_cur);
}

TEST_F(PensionFund, ContributionsWithoutWithholding) {
    const struct {
        std::vector<Expense> rows;
        Currency contribution, percentage;
    } cases[] = {
        {{{"CAS", 4_cur}}, 46_cur, 4_cur},
        {{{"CAS", 4_cur, "22", {{"ImportoMax", 30}}}}, 30_cur, 4_cur},
        {{{"CAF", 15_cur}}, 15_cur, 2_cur},
        {{{"CAF", 15_cur, "22", {{"ImportoMin", 1000}}}}, 0_cur, 2_cur},
        {{{"CAF", 15_cur}, {"CAS", 4_cur}}, 61_cur, 4_cur},
    };
    for (const auto& c : cases) {
        const Piede piede = footer(fee(0, c.rows));
        EXPECT_EQ(piede.ouTotCassaPrev, c.contribution);
        EXPECT_EQ(piede.ouPercCassaPrev, c.percentage);
        EXPECT_EQ(piede.odTotImponibile, 1250_cur + c.contribution);
        EXPECT_EQ(piede.odRitAcc, 0_cur);
    }
}

TEST_F(PensionFund, KeepsTheApportionedSharesWhenPricesIncludeVat) {
    const Piede piede =
        footer({.fields = {{"PrezziIvati", "S"}},
                .lines = {{110_cur, "10"}, {366_cur, "22", accounts::sales, subject}},
                .expenses = {{"RIP", 20_cur}, {"CAS", 4_cur}}});
    EXPECT_EQ(entries(piede, "10"), (Rows{"04-01-0001 100 10", "04-02-0001 5 0,5"}));
    EXPECT_EQ(entries(piede, "22"),
              (Rows{"04-01-0001 300 66", "04-02-0001 15 3,3", "02-06-0001 12 2,64"}));
}

TEST_F(PensionFund, CountsTheOtherExpensesOnceWhenPricesIncludeVat) {
    const Piede piede = footer({.fields = {{"PrezziIvati", "S"}},
                                .lines = {{122_cur, "22", accounts::sales, subject}},
                                .expenses = {{"TRA", 10_cur}, {"CAS", 4_cur}}});
    EXPECT_EQ(vatLines(piede), Rows{"22 114 25,08"});
}

TEST_F(PensionFund, IsNeverApportioned) {
    db().EseguiSql("UPDATE Spese SET AddebitoIva = 'R' WHERE Spesa = 'CAS'");
    EXPECT_EQ(vatLines(footer(fee(20, {{"CAS", 4_cur, "10"}}))),
              (Rows{"22 1250 275", "E10 100 0", "10 46 4,6"}));
    EXPECT_EQ(attempt(fee(20, {{"CAS", 4_cur, ""}})).osErrori,
              errorLine(0,
                        "Manca il codice IVA della cassa previdenza alla riga 1 delle spese del "
                        "doc. 2 2026",
                        "Calcola ritenuta d'acconto"));
}

} // namespace
} // namespace vatrel::testing
