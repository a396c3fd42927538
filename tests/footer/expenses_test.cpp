#include "footer_fixture.h"

namespace vatrel::testing {
namespace {

class Expenses : public ::testing::Test, public InvoicingCompany {};

TEST_F(Expenses, AmountByKindAndLimits) {
    const struct {
        const char* code;
        Currency amount, minimum, maximum, charged;
    } cases[] = {
        // The goods are worth 1234.56 and weigh 12.5.
        {"IMB", 10_cur, 0_cur, 0_cur, 123.46_cur},
        {"IMB", 10_cur, 0_cur, 100_cur, 100_cur},
        {"IMB", 10_cur, 150_cur, 100_cur, 150_cur},
        {"KG", 0.8_cur, 0_cur, 0_cur, 10_cur},
        {"KG", 0.8_cur, 12_cur, 0_cur, 12_cur},
        {"TRA", 7.005_cur, 0_cur, 0_cur, 7.01_cur},
        {"TRA", 7_cur, 1234.56_cur, 0_cur, 7_cur},
        {"TRA", 7_cur, 1234.55_cur, 0_cur, 0_cur},
        {"TRA", 7_cur, 0_cur, 1234.56_cur, 7_cur},
        {"TRA", 7_cur, 0_cur, 1234.57_cur, 0_cur},
        {"TRA", 7_cur, 1234.56_cur, 1234.56_cur, 7_cur},
        {"TRA", 7_cur, 100_cur, 1234.55_cur, 0_cur},
        {"TRA", 7_cur, 1234.57_cur, 2000_cur, 0_cur},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(concat(c.code, " from ", c.minimum, " to ", c.maximum));
        const Fields limits{{"ImportoMin", c.minimum}, {"ImportoMax", c.maximum}};
        const Piede piede = footer({.fields = {{"Peso", 12.5}},
                                    .lines = {{1234.56_cur}},
                                    .expenses = {{c.code, c.amount, "E15", limits}}});
        EXPECT_EQ(piede.ogIve.ogIva("E15").odImpon, c.charged);
        EXPECT_EQ(piede.odTotSpese, c.charged);
    }
}

TEST_F(Expenses, AreListedByPrintReferenceAndByRow) {
    const Piede piede = footer(
        {.lines = {{200_cur}}, .expenses = {{"TRA", 5_cur}, {"IMB", 2_cur}, {"TRA", 6_cur, "10"}}});
    EXPECT_EQ(piede.ogSpese.Valore("TRA"), 11_cur);
    EXPECT_EQ(piede.ogSpese.Valore("IMB"), 4_cur);
    EXPECT_EQ(piede.ogSpesePerc.size(), 1U);
    EXPECT_EQ(piede.ogSpesePerc.Valore("2"), 4_cur);
}

TEST_F(Expenses, ApportionmentOverTheVatLines) {
    const struct {
        const char* name;
        Fields header;
        std::vector<Line> lines;
        Expense expense;
        Rows expected;
    } cases[] = {
        {"each share rounds on its own",
         {},
         {{100_cur, "04"}, {100_cur, "10"}, {100_cur}},
         {"RIP", 10_cur},
         {"04 103,33 4,13", "10 103,33 10,33", "22 103,33 22,73"}},
        {"the last taxed line takes the part of the exempt ones",
         {},
         {{100_cur, "10"}, {100_cur}, {100_cur, "E10"}},
         {"RIP", 30_cur},
         {"10 110 11", "22 120 26,4", "E10 100 0"}},
        {"among exempt lines the first takes all",
         {},
         {{50_cur, "E15"}, {100_cur, "E10"}},
         {"RIP", 30_cur},
         {"E10 130 0", "E15 50 0"}},
        {"a negative line takes nothing, but counts",
         {},
         {{300_cur, "10"}, {-100_cur}},
         {"RIP", 10_cur},
         {"10 315 31,5", "22 -100 -22"}},
        {"without a taxable the last takes all",
         {},
         {{100_cur, "10"}, {-100_cur}},
         {"RIP", 10_cur},
         {"10 100 10", "22 -90 -19,8"}},
        {"the shares come before the payment discount, and then take it",
         {{"ScontoPag", "10"}},
         {{100_cur, "10", accounts::sales, {{"FlScontoPag", "N"}}}, {300_cur}},
         {"RIS", 20_cur},
         {"10 104,5 10,45", "22 283,5 62,37"}},
        {"with VAT in the prices each share gets that of its line",
         {{"PrezziIvati", "S"}},
         {{110_cur, "10"}, {366_cur}},
         {"RIP", 20_cur},
         {"10 105 10,5", "22 315 69,3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vatLines(footer({.fields = c.header, .lines = c.lines, .expenses = {c.expense}})),
                  c.expected);
    }
}

TEST_F(Expenses, EachApportionedExpenseKeepsItsAccount) {
    const Piede piede = footer({.lines = {{100_cur, "10"}, {200_cur}},
                                .expenses = {{"RIP", 30_cur}, {"RIS", 6_cur, "04"}}});
    EXPECT_EQ(entries(piede, "22"),
              (Rows{"04-01-0001 200 44", "04-02-0002 4 0,88", "04-02-0001 20 4,4"}));
    EXPECT_EQ(piede.ogIve.ogIva("22").odIncid, 66.667_cur);
    EXPECT_EQ(piede.ogIve.ogIva("22").odSpeseRipart, 24_cur);
}

TEST_F(Expenses, NothingToApportionOverIsAnError) {
    const Piede piede = attempt({.lines = {{.fields = {{"TipoRiga", "D"}}}}, //
                                 .expenses = {{"RIP", 10_cur}}});
    EXPECT_EQ(piede.osErrori,
              errorLine(5, "Nessuna riga IVA su cui ripartire le spese", "Ripartizione IVA spese"));
    EXPECT_TRUE(piede.ogIve.ocCollIva.empty());
}

} // namespace
} // namespace vatrel::testing
