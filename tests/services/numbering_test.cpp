#include "context/transaction.h"
#include "services/numbering.h"
#include "support/company.h"

#include <algorithm>
#include <functional>
#include <future>

namespace vatrel::testing {
namespace {

Numerazione journal(int year, bool acrossYears = false) {
    return {.anno = year, .tabella = "MovPnTes", .campo = "NumReg", .traAnni = acrossYears};
}

int store(Desk& desk, int year, int number, std::string_view table = "MovPnTes") {
    PendingRow row = desk.db().NuovoRecord(table);
    return UpdateNoKeyDoppia(desk.context,
                             row.ScriviCampo("Anno", year).ScriviCampo("NumReg", number),
                             {.anno = year, .tabella = table, .campo = "NumReg"});
}

Error raisedBy(const std::function<void()>& work) {
    try {
        work();
    } catch (const Error& error) {
        return error;
    }
    ADD_FAILURE() << "nothing raised";
    return Error{0, {}};
}

/// How many times the desk looked for the highest number, and took a turn.
struct Looks {
    int highest = 0;
    int turns = 0;
};

Looks& count(Desk& desk, Looks& looks) {
    desk.watcher = [&looks](const Step& step) {
        looks.highest += step.sql.find("Massimo") != std::string::npos;
        looks.turns += step.sql.find("pg_advisory_xact_lock") != std::string::npos;
    };
    return looks;
}

class Numbering : public OnBothEngines {
protected:
    Company company{GetParam()};
};
RUN_ON_BOTH_ENGINES(Numbering);

TEST_P(Numbering, FollowsTheHighestNumberOfTheYearOrOfTheRunOfYears) {
    EXPECT_EQ(ProssimoNumero(company.context, journal(2026, true)), 1);
    for (const auto& [year, number] :
         {std::pair{2010, 900}, {2014, 40}, {2015, 3}, {2015, 57}, {2020, 80}, {2026, 9}})
        store(company, year, number);

    const struct {
        int year;
        bool acrossYears;
        const char* annoAzzera;
        int expected;
    } cases[] = {
        {2015, false, "2015", 58}, {2016, false, "", 1},     {2026, true, "", 901},
        {2026, true, "0", 901},    {2015, true, "2015", 81}, {2014, true, "2015", 901},
        {2030, true, "2027", 1},   {2009, true, "2010", 1},
    };
    for (const auto& c : cases) {
        company.menu.values["Coge.AnnoAzzera"] = c.annoAzzera;
        EXPECT_EQ(ProssimoNumero(company.context, journal(c.year, c.acrossYears)), c.expected)
            << c.year << " from " << c.annoAzzera;
    }
}

// Another program may leave in a number's column of the file database what no number could follow.
TEST_P(Numbering, OnlyAWholeNumberWithinRangeCountsAsTheHighest) {
    const bool sqlite = GetParam() == Engine::Sqlite;
    store(company, 2025, 30);
    store(company, 2026, 9);
    const struct {
        const char* name;
        const char* values; ///< Anno, NumReg
        bool onServer;
    } cases[] = {
        {"a number below the range", "2026, -3000000000", false},
        {"a text", "2026, 'x4'", false},
        {"a fraction", "2026, 9.5", false},
        {"a number beyond the range", "2026, 3000000000", false},
        {"a year that is a text", "'x', 99", false},
        {"a year that is a fraction", "2025.5, 99", false},
        {"a negative number", "2026, -5", true},
    };
    for (const auto& c : cases) {
        if (!sqlite && !c.onServer)
            continue;
        SCOPED_TRACE(c.name);
        company.db().EseguiSql(
            concat("INSERT INTO MovPnTes (Anno, NumReg) VALUES (", c.values, ")"));
        EXPECT_EQ(ProssimoNumero(company.context, journal(2026)), 10);
        EXPECT_EQ(ProssimoNumero(company.context, journal(2026, true)), 31);
        company.db().EseguiSql("DELETE FROM MovPnTes WHERE NumReg NOT IN (9, 30)");
    }
}

// No row could take a number after the last one: the sequence says where it ended.
TEST_P(Numbering, TheLastNumberEndsTheSequenceAndNamesItsRecord) {
    store(company, 2025, 2'147'483'647);
    store(company, 2026, 5);
    EXPECT_EQ(ProssimoNumero(company.context, journal(2026)), 6);
    for (const Numerazione& sequence :
         {journal(2025), journal(2026, true),
          Numerazione{.anno = 2025, .tabella = "MovPnTes", .campo = "NumReg", .oggetto = "Riga"}}) {
        const Error error = raisedBy([&] { ProssimoNumero(company.context, sequence); });
        EXPECT_TRUE(NumerazioneEsaurita(error));
        EXPECT_EQ(error.description(), concat("Numerazione esaurita: ", sequence.oggetto,
                                              " 2025/2147483647 ha l'ultimo numero possibile"));
    }
    EXPECT_FALSE(NumerazioneEsaurita(Error{errors::overflow, "Overflow"}));

    // Nor does a row that follows the last one, as a transaction learnt it.
    Transaction transaction{company.context};
    company.db().EseguiSql("DELETE FROM MovPnTes WHERE Anno = 2025");
    EXPECT_EQ(store(company, 2025, 2'147'483'646), 2'147'483'646);
    EXPECT_EQ(store(company, 2025, ProssimoNumero(company.context, journal(2025))), 2'147'483'647);
    EXPECT_TRUE(
        NumerazioneEsaurita(raisedBy([&] { ProssimoNumero(company.context, journal(2025)); })));
}

// Another program of the suite takes no turn, and may store many rows while this one holds a
// number: the row looks again for the highest, and is stored after it.
TEST_P(Numbering, ATakenNumberSendsTheRowBackToTheHighest) {
    const int drawn = ProssimoNumero(company.context, journal(2026));
    const auto other = company.anotherDesk();
    for (int number = 1; number <= 12; ++number)
        store(*other, 2026, number);
    {
        Transaction transaction{company.context};
        EXPECT_EQ(store(company, 2026, drawn), 13);
        EXPECT_EQ(store(company, 2026, drawn), 14);
        transaction.confirm();
    }

    // Only a writer that takes each new number just before the row outruns it, ten times over.
    company.watcher = [&](const Step& step) {
        if (step.kind == Step::Kind::Write && step.sql.find("INSERT") != std::string::npos)
            other->db().EseguiSql("INSERT INTO MovPnTes (Anno, NumReg) SELECT 2026, MAX(NumReg) + 1"
                                  " FROM MovPnTes WHERE Anno = 2026");
    };
    const Error error = raisedBy([&] { store(company, 2026, 15); });
    company.watcher = {};
    EXPECT_EQ(error.number(), errors::duplicateKey);
    EXPECT_EQ(error.source(), "UpdateNoKeyDoppia");
    EXPECT_EQ(company.row("SELECT COUNT(*), MAX(NumReg) FROM MovPnTes"), "25|25");
}

TEST_P(Numbering, AnyOtherFailureIsNotRetried) {
    company.watcher = failOnWrite(1);
    EXPECT_EQ(errorOf([&] { store(company, 2026, 1); }), errors::databaseFailure);
}

// Within one transaction the turn is taken once, and a number stored as it was given is followed
// by the next without another look; anything else, or a level undone, looks again.
TEST_P(Numbering, ATransactionTakesItsTurnOnceAndFollowsWhatItStored) {
    const bool server = GetParam() == Engine::PostgreSql;
    const struct {
        const char* name;
        std::function<void(Desk&)> between; ///< after the first row
        int expected;
        int highest;
        int turns; ///< on a server
    } cases[]{
        {"as given", [](Desk&) {}, 2, 1, 1},
        {"another number", [](Desk& desk) { store(desk, 2026, 40); }, 41, 2, 1},
        {"kept its own number",
         [](Desk& desk) { store(desk, 2026, ProssimoNumero(desk.context, journal(2026)) + 30); },
         33, 2, 1},
        {"given and not stored", [](Desk& desk) { ProssimoNumero(desk.context, journal(2026)); }, 2,
         2, 1},
        {"another table's row under the next number",
         [](Desk& desk) { store(desk, 2026, 2, "MovPnTesFatt"); }, 2, 1, 1},
        {"another year",
         [](Desk& desk) { store(desk, 2025, ProssimoNumero(desk.context, journal(2025))); }, 2, 2,
         1},
        // Its turn stays, but what was learnt inside the level is gone with it.
        {"an inner level undone",
         [](Desk& desk) {
             Transaction inner{desk.context};
             store(desk, 2026, ProssimoNumero(desk.context, journal(2026)));
         },
         2, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        company.db().EseguiSql("DELETE FROM MovPnTes");
        Looks looks;
        {
            Transaction transaction{company.context};
            count(company, looks);
            store(company, 2026, ProssimoNumero(company.context, journal(2026)));
            c.between(company);
            EXPECT_EQ(store(company, 2026, ProssimoNumero(company.context, journal(2026))),
                      c.expected);
            company.watcher = {};
            transaction.confirm();
        }
        EXPECT_EQ(looks.highest, c.highest);
        EXPECT_EQ(looks.turns, server ? c.turns : 0);
    }

    // What one transaction learnt is not the next one's: another desk may have drawn meanwhile.
    const auto other = company.anotherDesk();
    Transaction first{company.context};
    store(company, 2026, ProssimoNumero(company.context, journal(2026)));
    first.confirm();
    store(*other, 2026, ProssimoNumero(other->context, journal(2026)));
    Transaction second{company.context};
    EXPECT_EQ(ProssimoNumero(company.context, journal(2026)), 5);
}

TEST_P(Numbering, FourDesksNeverShareOrLoseANumber) {
    // Twelve rows at a time outrun the retries, and two years share one sequence.
    const auto work = [](std::unique_ptr<Desk> desk, int year) {
        for (int document = 0; document < 5; ++document) {
            Transaction transaction{desk->context};
            for (int row = 0; row < 12; ++row)
                store(*desk, year, ProssimoNumero(desk->context, journal(year, true)));
            transaction.confirm();
        }
    };
    std::vector<std::unique_ptr<Desk>> desks(4);
    std::ranges::generate(desks, [&] { return company.anotherDesk(); });
    std::vector<std::future<void>> running(desks.size());
    for (std::size_t i = 0; i < desks.size(); ++i)
        running[i] = std::async(std::launch::async, work, std::move(desks[i]), i < 2 ? 2025 : 2026);
    for (auto& desk : running)
        desk.get();

    EXPECT_EQ(company.row("SELECT COUNT(*), COUNT(DISTINCT NumReg), MAX(NumReg) FROM MovPnTes"),
              "240|240|240");
}

} // namespace
} // namespace vatrel::testing
