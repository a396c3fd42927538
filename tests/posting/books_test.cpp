#include "footer/calc_piede_fat.h"
#include "journal/deletion.h"
#include "journal/movement_fields.h"
#include "journal/transfer.h"
#include "office.h"
#include "support/movements.h"

#include <thread>

// What must hold of the books whatever the invoices, and whatever happens to the run.

namespace vatrel::testing {
namespace {

class PostedBooks : public OnBothEngines {};
RUN_ON_BOTH_ENGINES(PostedBooks);

/// Besides the generator's own mix: split payment, suspended VAT, retail sales, causals in
/// currency.
void addRandomInvoices(Office& office, std::uint32_t seed, int count) {
    addStampTable(office);
    office.sql("UPDATE Causali SET InValuta = 'S' WHERE Causale IN ('OMA', 'ANT', 'RIT')");
    RandomInvoices random{seed};
    for (int number = 1; number <= count; ++number) {
        Invoice invoice = random.next();
        if (invoice.type == "FT" && number % 3 == 0)
            invoice.type = number % 2 == 0 ? "PA" : "FE";
        else if (number % 7 == 0)
            invoice.fields.emplace_back("IvaSosp", "S");
        else if (number % 11 == 0)
            invoice.fields.emplace_back("FattAccomp", "D");
        office.add(invoice);
    }
    // A negative gift or withholding raises the amount to pay, but no movement books it.
    office.sql("UPDATE FatDett SET Omaggio = 'N', SoggRitAcc = 'N' WHERE ValTotale < 0");
}

TEST_P(PostedBooks, AgreeForRandomInvoicesAndReturnToZeroOnceDeleted) {
    const int count = GetParam() == Engine::Sqlite ? 150 : 30;
    std::uint32_t seed = 0;
    for (const PostingMode& mode : {PostingMode{"D"}, {"A", true}, {"A", false}, {"C", true}}) {
        SCOPED_TRACE(concat(mode.contFatt, ++seed));
        Office office{mode, GetParam()};
        office.menu.setPersonal("Tutti", "CassaPrevNoImpon", SiNo(seed % 2 == 1));
        addRandomInvoices(office, seed, count);
        office.book({});
        EXPECT_EQ(office.count("FatTest WHERE Stato = 'C'"), count);
        EXPECT_EQ(ContabMovPn(office.context, {.piAnno = 2026}).psErr, "");

        expectBooksAgree(office);
        expectDueDatesAgree(office);
        EXPECT_EQ(office.count("MovPnTes WHERE Pagamento IS NOT NULL"), count);
        EXPECT_EQ(office.count("Scadenze S WHERE NOT EXISTS (SELECT 1 FROM MovPnTes T"
                               " WHERE T.NumReg = S.NumReg AND T.NumProt = S.NumProt)"),
                  0);

        for (const Record& header : office.db().ApriRs("SELECT Anno, NumReg FROM MovPnTes"))
            CancellaMovPn(office.context, {.movimento = LeggiChiaveMovimento(header)});
        EXPECT_EQ(office.count("PdcProg WHERE ProgrDare <> 0 OR ProgrAvere <> 0"), 0);
    }
}

TEST_P(PostedBooks, DueDatesAloneAddUpToEachInvoicesAmountToPay) {
    Office office{{"N", true}, GetParam()};
    addRandomInvoices(office, 5, 60);
    office.sql("UPDATE FatTest SET Moneta = 'Euro'");
    office.book({});

    std::map<int, Currency> due;
    for (const Record& row : office.db().ApriRs("SELECT NumProt, ImportoScad FROM Scadenze"))
        due[row.LeggiCampo<int>("NumProt")] += row.LeggiCampo<Currency>("ImportoScad");
    scCalcPiedeFat footers{office.context};
    for (int number = 1; number <= 60; ++number)
        EXPECT_EQ(due[number], footers.CalcPiedeFat({2026, number}).odTotPagare) << number;
}

void forgetPosting(Office& office) {
    ledger::emptyJournal(office);
    for (const char* table : {"MovPnTesFatt", "MovPnDettFatt", "MovPnIvaFatt"})
        office.sql(concat("DELETE FROM ", table));
    office.sql("UPDATE FatTest SET Stato = 'S', AnnoCont = 0, NumCont = 0");
}

TEST_P(PostedBooks, AreThoseOfAnUndisturbedRunWhicheverWriteFails) {
    for (const PostingMode& mode : {PostingMode{"D"}, {"A", true}, {"N", true}}) {
        Office office{mode, GetParam()};
        office.book({plainInvoice(1, {{"Pagamento", "TR2"}, {"Acconto", 32}}), plainInvoice(2)});
        const Rows undisturbed = ledger::books(office);

        for (int write = 1;; ++write) {
            SCOPED_TRACE(concat(mode.contFatt, ", write ", write));
            forgetPosting(office);
            office.user.messages.clear();
            office.watcher = failOnWrite(write);
            post(office);
            office.watcher = {};
            if (office.user.messages.empty()) {
                EXPECT_GT(write, 10);
                ASSERT_EQ(ledger::books(office), undisturbed) << "a failure passed as success";
                break;
            }
            office.sql("DELETE FROM LockGest");
            post(office);
            ASSERT_EQ(ledger::books(office), undisturbed);
        }
    }
}

TEST_P(PostedBooks, FourDesksAtOncePostEachInvoiceOnce) {
    constexpr int count = 60;
    for (const PostingMode& mode : {PostingMode{"D"}, {"A", true}}) {
        SCOPED_TRACE(mode.contFatt);
        Office office{mode, GetParam()};
        addRandomInvoices(office, 9, count);
        std::vector<std::unique_ptr<Desk>> desks;
        for (const char* name : {"BRUNO", "CARLA", "DARIO", "ELENA"}) {
            Desk& desk = *desks.emplace_back(office.anotherDesk(name));
            desk.user.answers.assign(20'000, 1);
            desk.user.whileBoxIsOpen = [] {
                std::this_thread::sleep_for(std::chrono::milliseconds{1});
            };
        }
        std::vector<std::jthread> running;
        running.reserve(desks.size());
        for (const auto& desk : desks)
            running.emplace_back([&desk] { post(*desk); });
        running.clear();

        for (const auto& desk : desks)
            EXPECT_THAT(desk->user.messages,
                        ::testing::Each(::testing::AnyOf(::testing::StartsWith("Fattura in uso da"),
                                                         "Non ci sono fatture da elaborare")));
        EXPECT_EQ(office.count("FatTest WHERE Stato = 'C'"), count);
        EXPECT_EQ(office.count("MovPnTes WHERE Pagamento IS NOT NULL") +
                      office.count("MovPnTesFatt WHERE Pagamento IS NOT NULL"),
                  count);
        EXPECT_EQ(office.locks(), Rows{});
        expectBooksAgree(office);
        expectDueDatesAgree(office);
    }
}

} // namespace
} // namespace vatrel::testing
