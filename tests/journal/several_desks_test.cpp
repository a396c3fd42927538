#include "fixture.h"
#include "journal/deletion.h"
#include "services/locks.h"

#include <thread>

namespace vatrel::testing {
namespace {

class SeveralDesks : public JournalFixture {
protected:
    /// Four desks do the work at once; it is told which of them it is, from 0.
    void atOnce(const std::function<void(Context&, int)>& work) {
        std::vector<std::unique_ptr<Desk>> desks;
        for (const char* user : {"BRUNO", "CARLA", "DARIO", "ELENA"})
            desks.push_back(company.anotherDesk(user));
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < desks.size(); ++i)
            threads.emplace_back([&, i] {
                EXPECT_EQ(errorOf([&] { work(desks[i]->context, static_cast<int>(i)); }), 0);
            });
    }
};
RUN_ON_BOTH_ENGINES(SeveralDesks);

TEST_P(SeveralDesks, AMovementThatAnotherTookFirstIsPassedOver) {
    add(ledger::sale(1, 1));
    add(ledger::sale(2, 2));
    const auto other = company.anotherDesk();
    company.watcher = [&](const Step& step) {
        if (step.kind == Step::Kind::Begin)
            (void)ContabMovPn(other->context, {.piAnno = 2026, .plNumRegA = 1});
    };

    const EsitoTrasferimento outcome = transfer({.fattura = ChiaveFattura{2026, 1}});

    EXPECT_FALSE(outcome.movimentoDellaFattura);
    EXPECT_THAT(dueDates("NumProt, NumReg"), ElementsAre("1|1", "2|2"));
}

TEST_P(SeveralDesks, AnInvoiceBeingPostedIsLeftToItsPosting) {
    add(ledger::sale(1, 1));
    add(ledger::sale(2, 2));
    const auto other = company.anotherDesk();
    const auto lock = [&](int invoice, const char* job) {
        return BloccaRecord(other->context,
                            {.chiave = {TipoLock::fattura, 2026, invoice}, .psGestione = job});
    };
    const TentativoLock posting = lock(1, GestioneLock::contabilizzazione);
    const TentativoLock editing = lock(2, "F");

    EXPECT_EQ(transfer().inContabilizzazione, 1);
    EXPECT_EQ(company.row("SELECT NumRifFat FROM MovPnTesFatt"), "1");
    EXPECT_TRUE(transfer({.fattura = ChiaveFattura{2026, 1}}).movimentoDellaFattura);
}

TEST_P(SeveralDesks, TransfersAndDeletionsAtOnceKeepTheBooks) {
    // Two years under one numbering, with the accounts in opposite orders.
    constexpr int invoices = 15;
    for (const Date date : {"15/03/2025"_date, "15/03/2026"_date}) {
        for (int invoice = 1; invoice <= invoices; ++invoice) {
            ledger::Movement main = ledger::sale(2 * invoice - 1, invoice);
            ledger::Movement advance = ledger::deduction(2 * invoice, invoice, "ANT", 22_cur);
            advance.entries[0].account = accounts::sales;
            main.date = advance.date = date;
            add(main);
            add(advance);
        }
    }

    atOnce([](Context& context, int desk) {
        // One desk of each year walks backwards, and so meets an advance before its invoice.
        const int year = 2025 + desk % 2;
        for (int from = desk < 2 ? 1 : 2 * invoices; from > 0; --from)
            EXPECT_EQ(ContabMovPn(context, {.piAnno = year, .plNumRegDa = from}).psErr, "");
    });

    EXPECT_EQ(company.row("SELECT COUNT(*), COUNT(DISTINCT NumReg) FROM MovPnTes"), "60|60");
    EXPECT_THAT(dueDates("ImportoScad"),
                ::testing::AllOf(::testing::SizeIs(30), ::testing::Each("100.00")));
    EXPECT_THAT(balances(), ElementsAre("0103|0.00|1830.00|330.00", "0103|0.00|1830.00|330.00",
                                        "0205|0.00|0.00|330.00", "0205|0.00|0.00|330.00",
                                        "0401|0.00|330.00|1500.00", "0401|0.00|330.00|1500.00"));

    atOnce([](Context& context, int) {
        for (const Record& header : context.ggDb.ApriRs("SELECT Anno, NumReg FROM MovPnTes"))
            CancellaMovPn(context, {.movimento = {header.LeggiCampo<int>("Anno"),
                                                  header.LeggiCampo<int>("NumReg")}});
    });

    EXPECT_EQ(company.count("MovPnDett"), 0);
    EXPECT_EQ(company.count("PdcProg WHERE ProgrDare <> 0 OR ProgrAvere <> 0"), 0);
}

} // namespace
} // namespace vatrel::testing
