#include "sample_database.h"

#include <gmock/gmock.h>

#include <atomic>
#include <future>
#include <latch>
#include <thread>

namespace vatrel::testing {
namespace {

using namespace std::chrono_literals;

class SeveralUsers : public SampleDatabase {};
RUN_ON_BOTH_ENGINES(SeveralUsers);

/// Each user goes on until all have had their turns, so one who is starved never ends the others.
TEST_P(SeveralUsers, WritersWhoNeverPauseTakeTurnsAndLoseNoUpdate) {
    constexpr int users = 4;
    constexpr int turnsEach = 20;
    addAccount(db, "A");
    std::atomic<int> served = 0;
    std::atomic<int> commits = 0;
    const auto work = [&](TabrixDatabase desk) {
        const int error = errorOf([&] {
            for (int turn = 1; served < users; ++turn, ++commits) {
                desk.IniziaTransazione();
                const Record account = desk.lockRow("Conti", {"A"}).value();
                std::this_thread::sleep_for(2ms);
                desk.Modifica("Conti", account)
                    .ScriviCampo("Saldo", account.LeggiCampo<Currency>("Saldo") + 1_cur)
                    .Aggiorna();
                desk.ConfermaTransazione();
                served += turn == turnsEach ? 1 : 0;
            }
        });
        served = users;
        return error;
    };
    std::vector<std::future<int>> outcomes;
    for (int user = 0; user < users; ++user)
        outcomes.push_back(std::async(std::launch::async, work, connect()));
    for (auto& outcome : outcomes)
        EXPECT_EQ(outcome.get(), 0);
    EXPECT_EQ(db.ApriRs("SELECT Saldo FROM Conti").LeggiCampo<int>("Saldo"), commits);
}

TEST_P(SeveralUsers, TheWaitForALockEndsAndReadersDoNotWait) {
    addAccount(db, "A");
    TabrixDatabase other = connect();
    other.IniziaTransazione();
    other.lockRow("Conti", {"A"});

    EXPECT_EQ(committedAccounts(), "A");
    db.flush();
    EXPECT_EQ(errorOf([&] { db.CancellaRecord("Conti", {"A"}); }), errors::databaseBusy);
    other.AnnullaTransazione();
    db.CancellaRecord("Conti", {"A"});
}

class SeveralUsersOnAServer : public SampleDatabase {};
INSTANTIATE_TEST_SUITE_P(, SeveralUsersOnAServer, ::testing::Values(Engine::PostgreSql),
                         engineName);

TEST_P(SeveralUsersOnAServer, ADeadlockIsBusyForOneAndLetsTheOtherFinish) {
    addAccount(db, "A");
    addAccount(db, "B");
    std::latch bothHoldOne{2};
    const auto work = [&](TabrixDatabase desk, const char* first, const char* second) {
        desk.IniziaTransazione();
        desk.lockRow("Conti", {first});
        bothHoldOne.arrive_and_wait();
        return errorOf([&] { desk.lockRow("Conti", {second}); });
    };
    auto one = std::async(std::launch::async, work, connect(), "A", "B");
    auto two = std::async(std::launch::async, work, connect(), "B", "A");
    EXPECT_THAT((std::vector{one.get(), two.get()}),
                ::testing::UnorderedElementsAre(0, errors::databaseBusy));
}

} // namespace
} // namespace vatrel::testing
