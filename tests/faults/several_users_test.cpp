#include "faults/books.h"
#include "faults/child.h"
#include "posting/office.h"
#include "support/demo.h"
#include "support/posting.h"

#include <gmock/gmock.h>

#include <list>
#include <thread>

// Users who work at once, each in a process of their own, leave the books that one user would.

namespace vatrel::testing {
namespace {

using namespace std::chrono_literals;

class SeveralUsers : public OnBothEngines {};
RUN_ON_BOTH_ENGINES(SeveralUsers);

/// Answers "Riprova" to every box that offers it. `meet` is called once, when the user has chosen
/// the work and is about to begin it.
void bePatient(Desk& desk, const std::function<void()>& meet) {
    const auto meetOnce = [meet, met = std::make_shared<bool>()] {
        if (!std::exchange(*met, true))
            meet();
    };
    desk.watcher = [meetOnce](const Step& step) {
        if (step.kind == Step::Kind::Begin || step.kind == Step::Kind::Write)
            meetOnce();
    };
    desk.user.whileBoxIsOpen = [meetOnce, &desk] {
        meetOnce();
        desk.user.answers = {1};
        std::this_thread::sleep_for(5ms);
    };
}

/// Nothing worse may happen to a user than having to wait. On an overloaded machine the wait for
/// the database itself may run out: the user is told so, clears the lock and starts again.
void seeThrough(Desk& desk, const Job& job) {
    const std::string name = desk.menu.Utente();
    const auto ranOutOfTime = [&] {
        return containsText(join(desk.user.messages, "\n"), "Dati bloccati da un altro utente");
    };
    job(desk);
    if (ranOutOfTime()) {
        GTEST_LOG_(INFO) << name << " starts again";
        desk.user.messages.clear();
        clearLocks(desk, name);
        job(desk);
    }

    const ::testing::Matcher<const std::string&> routine = ::testing::ContainsRegex(
        "in uso( da |: riprovo)|^Non ci sono|da reintegrare: |^Elaborazione terminata$|"
        "^\\(trasferimento movimenti\\) Rimasti nell'archivio di lavoro:\\s*([^\n]*ancora in"
        " contabilizzazione; resta nell'archivio di lavoro\\s*)+$|"
        "^\\(contab. fatt.\\) Fatture contabilizzate: [0-9]+ su [0-9]+(; non contabilizzate:"
        " [0-9]+ \\([0-9]+ per controlli non superati o contabilizzazione altrove\\))?$");
    std::erase_if(desk.user.messages, [&](const auto& text) { return routine.Matches(text); });
    EXPECT_THAT(desk.user.messages, ::testing::IsEmpty()) << name;
    EXPECT_EQ(desk.count("LockGest WHERE Utente = '" + name + "'"), 0);
    clearLocks(desk, name); // or, after a failure, the others would wait on
}

/// The jobs begin together.
void atOnce(Company& company, const std::vector<Job>& jobs) {
    const TemporaryFolder lobby;
    const auto allHaveCome = [&] {
        const std::filesystem::directory_iterator present{lobby.path()};
        return std::distance(begin(present), end(present)) == std::ssize(jobs);
    };
    const Away away{company};
    std::list<UserProcess> users;
    for (const Job& job : jobs) {
        const std::string name = concat("UTENTE", static_cast<int>(users.size()));
        users.emplace_back(company, name, [&](Desk& desk) {
            bePatient(desk, [&] {
                lobby.write(name, "");
                EXPECT_TRUE(comesTrue(allHaveCome));
            });
            seeThrough(desk, job);
        });
    }
    for (UserProcess& user : users)
        ASSERT_EQ(user.wait(), 0);
}

void transferUntilAllArePosted(Desk& desk) {
    for (bool posting = true; posting;) {
        posting = desk.count("FatTest WHERE Stato = 'S'") > 0;
        transferAll(desk);
    }
}

void setUp(Company& company, const PostingMode& mode, int invoices) {
    setUpPosting(company, mode);
    addRandomInvoices(company, 9, invoices);
}

/// Those of one user who posts the same invoices, and transfers them, with nobody else about.
void expectTheBooksOfOneUser(Company& company, const PostingMode& mode, int invoices) {
    EXPECT_EQ(company.count("FatTest WHERE Stato = 'C'"), invoices);
    EXPECT_EQ(company.count("MovPnTes WHERE Pagamento IS NOT NULL"), invoices);
    expectBooksAgree(company);
    expectDueDatesAgree(company);

    Company alone;
    setUp(alone, mode, invoices);
    postAll(alone);
    transferAll(alone);
    EXPECT_TRUE(sameRows(unnumberedBooks(company), unnumberedBooks(alone)));
}

/// The keys allow no number twice; this shows that none was skipped.
void expectNumberedFromOne(Desk& desk, const std::string& table, const std::string& field) {
    EXPECT_EQ(desk.row(concat("SELECT MIN(", field, "), MAX(", field, ") FROM ", table)),
              concat("1|", desk.count(table)));
}

TEST_P(SeveralUsers, FourPostTheSameInvoicesIntoTheJournal) {
    constexpr int invoices = 2'000;
    Company company{GetParam()};
    setUp(company, {"D"}, invoices);
    ASSERT_NO_FATAL_FAILURE(atOnce(company, {postAll, postAll, postAll, postAll}));

    expectTheBooksOfOneUser(company, {"D"}, invoices);
    expectNumberedFromOne(company, "MovPnTes", "NumReg");
    expectNumberedFromOne(company, "Scadenze", "NumProg");
}

TEST_P(SeveralUsers, TwoPostWhileTwoTransfer) {
    const int invoices = GetParam() == Engine::Sqlite ? 300 : 60;
    for (const PostingMode& mode : {PostingMode{"A", true}, {"A", false}, {"D"}}) {
        SCOPED_TRACE(concat(mode.contFatt, SiNo(mode.dueDates)));
        Company company{GetParam()};
        setUp(company, mode, invoices);
        ASSERT_NO_FATAL_FAILURE(atOnce(
            company, {postAll, postAll, transferUntilAllArePosted, transferUntilAllArePosted}));

        expectTheBooksOfOneUser(company, mode, invoices);
        expectNumberedFromOne(company, "MovPnTes", "NumReg");
    }
}

TEST_P(SeveralUsers, OnePostsWhileOneReversesAndOneTransfers) {
    const int invoices = GetParam() == Engine::Sqlite ? 100 : 20;
    const auto thrice = [](const Job& job) {
        return [job](Desk& desk) {
            for (int round = 0; round < 3; ++round)
                job(desk);
        };
    };
    for (const PostingMode& mode : {PostingMode{"A", true}, {"D"}}) {
        SCOPED_TRACE(mode.contFatt);
        Company company{GetParam()};
        setUp(company, mode, invoices);
        post(company, "31/03/2026"_date);
        ASSERT_NO_FATAL_FAILURE(
            atOnce(company, {thrice(postAll), thrice(reverseAll), thrice(transferAll)}));

        EXPECT_EQ(company.count("FatTest WHERE Stato = 'C'"),
                  company.count("MovPnTes WHERE Pagamento IS NOT NULL") +
                      company.count("MovPnTesFatt WHERE Pagamento IS NOT NULL"));
        postAll(company);
        transferAll(company);
        expectTheBooksOfOneUser(company, mode, invoices);
    }
}

TEST_P(SeveralUsers, TwoImportSuppliersInvoicesIntoOneRegister) {
    DemoCompany company{GetParam()};
    const auto importFrom = [&](int first) -> Job {
        std::string lines;
        for (int number = first; number < first + 200; ++number)
            lines += concat(number, "\t\t10/06/2026\t122\n");
        return [file = company.folder.write(concat(first, ".txt"), lines)](Desk& desk) {
            importDistributorsInvoices(desk, file);
        };
    };
    ASSERT_NO_FATAL_FAILURE(atOnce(company, {importFrom(1'000), importFrom(2'000)}));

    // The register stood at 20.
    EXPECT_EQ(company.row("SELECT COUNT(DISTINCT NumDoc), COUNT(DISTINCT NumProt), MIN(NumProt),"
                          " MAX(NumProt) FROM MovPnTesFatt"),
              "400|400|21|420");
    EXPECT_EQ(company.row("SELECT NumDoc FROM LibriIva WHERE TipoReg = 'A'"), "420");
    expectNumberedFromOne(company, "MovPnTesFatt", "NumReg");
    EXPECT_THAT(movementShapes(company), ::testing::Each(::testing::EndsWith("|3|1")));
    expectBooksAgree(company);
}

} // namespace
} // namespace vatrel::testing
