#include "fixture.h"
#include "journal/deletion.h"

namespace vatrel::testing {
namespace {

class Deletion : public JournalFixture {
protected:
    void remove(int number) { CancellaMovPn(company.context, {.movimento = {2026, number}}); }
};
RUN_ON_BOTH_ENGINES(Deletion);

TEST_P(Deletion, TakesBackExactlyWhatTheTransferAdded) {
    add({.number = 1,
         .causal = "APE",
         .entries = {{ledger::bank, "D", 500_cur}, {ledger::supplier, "A", 500_cur}}});
    // Several rows on one account, sides in lower case and a negative amount.
    add({.number = 2,
         .entries = {{ledger::bank, "D", 70_cur},
                     {ledger::bank, "d", 40_cur},
                     {ledger::bank, "D", -10_cur},
                     {ledger::bank, "A", 1_cur},
                     {ledger::supplier, "a", 99_cur}}});
    transfer();
    EXPECT_THAT(balances(), ElementsAre("0101|500.00|100.00|1.00", "0201|-500.00|0.00|99.00"));

    remove(2);
    remove(2);
    EXPECT_THAT(balances(), ElementsAre("0101|500.00|0.00|0.00", "0201|-500.00|0.00|0.00"));
    remove(1);
    EXPECT_THAT(balances(), ElementsAre("0101|0.00|0.00|0.00", "0201|0.00|0.00|0.00"));
    EXPECT_EQ(company.count("PdcProg WHERE UltAgg IS NOT NULL"), 2);
    EXPECT_EQ(company.count("MovPnTes") + company.count("MovPnDett"), 0);
}

TEST_P(Deletion, MakesNoBalanceAndTouchesNoneForTheWorkArchive) {
    add(ledger::sale(1));
    transfer();
    add(ledger::sale(1));
    run("DELETE FROM PdcProg WHERE CoPartGruppo <> '01'");

    CancellaMovPn(company.context, {Archivio::Lavoro, {2026, 1}, false});
    EXPECT_THAT(balances(), ElementsAre("0103|0.00|122.00|0.00"));
    EXPECT_EQ(company.count("MovPnTesFatt"), 1);
    EXPECT_EQ(company.count("MovPnDettFatt") + company.count("MovPnIvaFatt"), 0);

    remove(1);
    EXPECT_THAT(balances(), ElementsAre("0103|0.00|0.00|0.00"));
    EXPECT_EQ(company.count("MovPnDett") + company.count("MovPnIva"), 0);
}

TEST_P(Deletion, AFailureAtAnyWriteChangesNothing) {
    add(ledger::sale(1));
    transfer();
    const Rows before = ledger::books(company);

    // Three balances, three tables and the commit.
    for (int write = 1; write <= 7; ++write) {
        company.watcher = failOnWrite(write);
        EXPECT_EQ(errorOf([&] { remove(1); }), errors::databaseFailure) << write;
        EXPECT_EQ(ledger::books(company), before) << write;
    }
}

} // namespace
} // namespace vatrel::testing
