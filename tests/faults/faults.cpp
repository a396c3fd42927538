#include "faults/faults.h"

#include "faults/books.h"
#include "support/posting.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <csignal>

#include <sys/resource.h>

namespace vatrel::testing {
namespace {

using Kind = Step::Kind;

constexpr const char* victim = "VITTIMA";

/// A step of the undisturbed job.
struct Place {
    Kind kind;
    std::string sql;
    bool commits;     ///< a write outside any transaction is a commit too
    bool afterCommit; ///< the first step since one
};

bool atWrite(const Place& place) {
    return place.kind == Kind::Write || place.kind == Kind::Commit;
}
bool atBegin(const Place& place) {
    return place.kind == Kind::Begin;
}
bool beforeCommit(const Place& place) {
    return place.commits;
}
bool afterCommit(const Place& place) {
    return place.afterCommit;
}
bool anywhere(const Place&) {
    return true;
}

void refuse(Company&, Desk&) {
    failOnWrite(1)({Kind::Write});
}

void kill(Company&, Desk&) {
    (void)std::raise(SIGKILL);
}

void loseMenu(Company&, Desk& desk) {
    desk.menu.gone = true;
}

/// Another desk bars all writing until the user is shown a box. The wait for it is cut short.
void keepBusy(Company& company, Desk& desk) {
    const bool server = desk.db().DbTipoSql();
    const std::shared_ptr<Desk> other = company.anotherDesk();
    other->db().IniziaTransazione();
    if (server) {
        other->db().EseguiSql("LOCK TABLE MovPnDettFatt, PdcProg, Scadenze IN EXCLUSIVE MODE");
        desk.db().EseguiSql("SET lock_timeout = 1");
    } else {
        desk.db().ApriRs("PRAGMA busy_timeout = 1");
    }
    desk.user.whileBoxIsOpen = [other] { other->db().AnnullaTransazione(); };
}

/// The log may grow by less than a page, so the next commit is torn. The cap is on the size of any
/// file, and leaves room for the short one that takes the user's messages to the test.
void fillDisk(Company& company, Desk&) {
    const rlim_t room = std::filesystem::file_size(company.ditta.address().name + "-wal") + 3'000;
    const rlimit limit{room, room};
    (void)std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
}

/// As a server that stops does it, but only to the victim: other tests share the server.
void dropConnection(Company& company, Desk&) {
    const auto other = company.anotherDesk();
    const std::string sessions = concat("pg_stat_activity WHERE datname = current_database()"
                                        " AND application_name = '",
                                        victim, "'");
    other->rows("SELECT pg_terminate_backend(pid) FROM " + sessions);
    ASSERT_TRUE(comesTrue([&] { return other->count(sessions) == 0; }));
}

struct Fault {
    const char* name;
    bool (*canStrike)(const Place&);
    void (*strike)(Company&, Desk&);
    const char* message; ///< part of what the user must read; none for a kill
    std::size_t placesOnSqlite;
    std::size_t placesOnServer;
};

constexpr std::size_t all = 10'000;

constexpr Fault faults[]{
    {"refused", atWrite, refuse, "Guasto simulato", all, 12},
    {"killed", beforeCommit, kill, nullptr, all, 6},
    {"killed", afterCommit, kill, nullptr, all, 6},
    {"menu lost", afterCommit, loseMenu, "Il menu non risponde", all, 0},
    {"busy", atBegin, keepBusy, "Dati bloccati da un altro utente", all, 4},
    {"disk full", beforeCommit, fillDisk, "disk", all, 0},
    {"connection dropped", anywhere, dropConnection, "Connessione al database non disponibile", 0,
     12},
};

class Interruptions {
public:
    Interruptions(Company& company, const Job& job)
        : company_{company}, job_{job}, start_{company}, whole_{movementShapes(company)} {
        runUndisturbed();
    }

    /// The numbers of the steps at which the fault is to strike, evenly spread.
    std::vector<std::size_t> stepsFor(const Fault& fault) const {
        std::vector<std::size_t> possible;
        for (std::size_t step = 0; step < places_.size(); ++step)
            if (fault.canStrike(places_[step]))
                possible.push_back(step);
        EXPECT_FALSE(possible.empty()) << fault.name;

        const std::size_t wanted =
            std::min(possible.size(),
                     company_.db().DbTipoSql() ? fault.placesOnServer : fault.placesOnSqlite);
        std::vector<std::size_t> chosen(wanted);
        for (std::size_t i = 0; i < wanted; ++i)
            chosen[i] = possible[(i + 1) * possible.size() / wanted - 1];
        return chosen;
    }

    std::string describe(const Fault& fault, std::size_t step) const {
        return concat(fault.name, " at step ", static_cast<int>(step), ": ", places_[step].sql);
    }

    void interrupt(const Fault& fault, std::size_t step) {
        start_.restore();
        const Rows messages = runInChild(fault, step);
        if (fault.message && !containsText(join(messages, "\n"), fault.message)) {
            EXPECT_TRUE(sameRows(unnumberedBooks(company_), done_))
                << "\nThe job is not done, and the user read only:\n"
                << join(messages, "\n");
        }
        EXPECT_THAT(movementShapes(company_), ::testing::IsSubsetOf(whole_));
        expectBooksAgree(company_);
    }

private:
    void runUndisturbed() {
        const auto desk = company_.anotherDesk(victim);
        desk->watcher = [&](const Step& step) {
            places_.push_back(
                {.kind = step.kind,
                 .sql = std::string{step.sql},
                 .commits = step.kind == Kind::Commit ||
                            (step.kind == Kind::Write && desk->db().transactionDepth() == 0),
                 .afterCommit = !places_.empty() && places_.back().commits});
        };
        job_(*desk);
        done_ = unnumberedBooks(company_);
        Rows either;
        std::ranges::set_union(whole_, movementShapes(company_), std::back_inserter(either));
        whole_ = either;
    }

    Rows runInChild(const Fault& fault, std::size_t step) {
        const Away away{company_};
        UserProcess user{company_, victim, [&](Desk& desk) {
                             arm(desk, fault, step);
                             job_(desk);
                         }};
        EXPECT_EQ(user.wait(), fault.message ? 0 : -SIGKILL);
        return user.messages();
    }

    void arm(Desk& desk, const Fault& fault, std::size_t step) {
        if (desk.db().DbTipoSql())
            desk.db().EseguiSql(concat("SET application_name = '", victim, "'"));
        desk.user.answers.assign(100, 1); // whatever is asked, the user goes on
        desk.watcher = [this, &desk, &fault, step, steps = std::size_t{}](const Step&) mutable {
            if (steps++ == step)
                fault.strike(company_, desk);
        };
    }

    Company& company_;
    const Job& job_;
    Snapshot start_;
    Rows whole_; ///< the movements that there are before the job or after it
    Rows done_;  ///< the books after it
    std::vector<Place> places_;
};

} // namespace

void interruptEverywhere(Company& company, const Job& job, Locks locks,
                         const std::function<void()>& undisturbed,
                         const std::function<void()>& interrupted) {
    Interruptions interruptions{company, job};
    undisturbed();
    for (const Fault& fault : faults) {
        for (const std::size_t step : interruptions.stepsFor(fault)) {
            if (::testing::Test::HasFailure())
                return;
            SCOPED_TRACE(interruptions.describe(fault, step));
            interruptions.interrupt(fault, step);
            if (fault.strike != refuse || locks == Locks::MayStay)
                clearLocks(company, victim);
            ASSERT_EQ(company.count("LockGest"), 0);
            interrupted();
        }
    }
}

} // namespace vatrel::testing
