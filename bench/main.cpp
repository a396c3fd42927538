// Measures the posting, the reversal and the movement import, and prints one "name value" a line.
//
// Each job runs twice from the same books: timed, in a process of its own that records nothing,
// and here on a copy, to hand its writes to the floor.

#include "bench/floor.h"
#include "bench/launch.h"
#include "bench/server_floor.h"
#include "bench/workload.h"
#include "platform/conversions.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace vatrel::bench {
namespace {

using testing::Engine;
using testing::ScratchDatabase;

/// A copy of the books as the job finds them.
std::unique_ptr<ScratchDatabase> copyBooks(Workload& company, std::string_view suffix) {
    // Closing empties a file's log into it, and lets the server copy its database; to copy an
    // open file would drop its locks.
    company.db().ChiudiDatabase();
    auto copy = std::make_unique<ScratchDatabase>(company.ditta, suffix);
    company.db().ApriDatabase(company.ditta.address());

    // Written through to the disk, or the first checkpoint on the copy would pay for all of it.
    if (!company.db().DbTipoSql()) {
        const int file = ::open(copy->address().name.c_str(), O_RDONLY | O_CLOEXEC);
        ::fsync(file);
        ::close(file);
    }
    return copy;
}

/// Runs the job here on a copy of the books, and hands each of its steps to the recorder.
void record(Workload& company, Job job, const DatabaseAddress& copy,
            const testing::Watcher& recorder) {
    testing::Desk desk;
    desk.menu = company.menu;
    desk.user.answers = {1};
    desk.db().ApriDatabase(testing::watch(openConnection(copy), recorder));
    desk.context.gsFileIni = company.context.gsFileIni;
    desk.reloadSettings();

    company.supply(job);
    runJob(job, desk.context);
}

/// Each table, with the number of its rows and a digest of them.
std::map<std::string, std::string> contentOnServer(TabrixDatabase& db) {
    std::map<std::string, std::string> content;
    for (const Record& table :
         db.ApriRs("SELECT tablename FROM pg_tables WHERE schemaname = 'public'")) {
        const std::string name = table.LeggiCampo("tablename");
        content[name] =
            db.ApriRs(concat("SELECT COUNT(*) || ' ' || md5(COALESCE(string_agg(t::text,"
                             " '|' ORDER BY t::text), '')) AS content FROM ",
                             quoteName(name), " t"))
                .LeggiCampo("content");
    }
    return content;
}

/// The floor has done the work of the timed run, no more and no less, if it leaves the same rows.
void expectSameRows(Workload& company, const ScratchDatabase& replayed) {
    if (company.db().DbTipoSql()) {
        TabrixDatabase floor;
        floor.ApriDatabase(replayed.address());
        EXPECT_EQ(contentOnServer(floor), contentOnServer(company.db()));
        return;
    }
    company.db().EseguiSql("ATTACH ? AS replayed", {replayed.address().name});
    for (const auto& name : company.rows("SELECT name FROM sqlite_schema WHERE type = 'table'")) {
        const std::string table = quoteName(name);
        const std::string rows = "SELECT rowid, * FROM ";
        EXPECT_EQ(company.count("replayed." + table), company.count("main." + table)) << table;
        EXPECT_EQ(company.count(
                      concat("(", rows, "main.", table, " EXCEPT ", rows, "replayed.", table, ")")),
                  0)
            << table;
    }
    company.db().EseguiSql("DETACH replayed");
}

/// No figure is given for a run that went wrong.
void stopOnFailure() {
    if (::testing::Test::HasFailure())
        throw Error{errors::internal, "the books are not as they should be"};
}

/// What the server ran on the database from now on, as it counts it itself.
class StatementCount {
public:
    explicit StatementCount(TabrixDatabase& db) : db_{db} {
        db_.EseguiSql("CREATE EXTENSION IF NOT EXISTS pg_stat_statements");
        db_.ApriRs("SELECT 1 AS done FROM pg_stat_statements_reset()");
    }

    double statements() const {
        return db_
            .ApriRs("SELECT SUM(calls) AS calls FROM pg_stat_statements WHERE dbid ="
                    " (SELECT oid FROM pg_database WHERE datname = current_database())")
            .LeggiCampo<double>("calls");
    }

private:
    TabrixDatabase& db_;
};

struct Comparison {
    Timing run;
    double vsFloor;
    double statements; ///< on a server
};

Comparison compareOnFile(Workload& company, Job job) {
    const auto recorded = copyBooks(company, "_recorded");
    const auto replayed = copyBooks(company, "_replayed");
    Floor floor{replayed->address().name};
    record(company, job, recorded->address(),
           [&floor](const testing::Step& step) { floor.record(step); });
    const double floorSeconds = floor.finish();

    company.supply(job);
    const Timing run = timeJob(company.folder.path(), job);
    company.expectDone(job, run.boxes);
    expectSameRows(company, *replayed);
    stopOnFailure();
    return {run, run.seconds / floorSeconds, 0};
}

/// The time that a server takes varies with whatever else runs beside it, so the floor is replayed
/// just before the run and just after it, and the two are averaged.
Comparison compareOnServer(Workload& company, Job job) {
    const auto recorded = copyBooks(company, "_recorded");
    const auto before = copyBooks(company, "_before");
    const auto after = copyBooks(company, "_after");
    ServerFloor floor;
    record(company, job, recorded->address(),
           [&floor](const testing::Step& step) { floor.record(step); });

    const double first = floor.replay(before->address().name);
    const StatementCount count{company.db()};
    company.supply(job);
    const Timing run = timeJob(company.folder.path(), job);
    const double statements = count.statements();
    const double second = floor.replay(after->address().name);

    company.expectDone(job, run.boxes);
    expectSameRows(company, *before);
    expectSameRows(company, *after);
    stopOnFailure();
    return {run, 2 * run.seconds / (first + second), statements};
}

void print(const char* name, double value, int decimals) {
    std::cout << name << ' ' << std::fixed << std::setprecision(decimals) << value << std::endl;
}

/// The time of a posting of the invoices over a work archive that holds the other movements. Each
/// company is made just before its run, so that none runs while the server is still busy with
/// another's rows.
double postingSeconds(Engine engine, int invoices, OtherMovements others) {
    Workload company{engine, invoices, others};
    const Timing run = timeJob(company.folder.path(), Job::Posting);
    company.expectDone(Job::Posting, run.boxes);
    stopOnFailure();
    return run.seconds;
}

/// The posting with the other movements over that with the clean ones alone; the clean run is timed
/// before the other and after it, and the two averaged, as whatever else the machine does varies.
double postingOverClean(Engine engine, int invoices, OtherMovements others, OtherMovements clean) {
    const double before = postingSeconds(engine, invoices, clean);
    const double with = postingSeconds(engine, invoices, others);
    return 2 * with / (before + postingSeconds(engine, invoices, clean));
}

/// The posting of a company whose work archive holds movements of another program that cannot move,
/// over that of the same invoices with none: as the transfer leaves the same movements for every
/// invoice, it must not pay for them again each time.
double postingWithHeldOverClean(Engine engine, int invoices) {
    constexpr int heldPerTenInvoices = 25;
    invoices = std::min(invoices, 2'000);
    return postingOverClean(engine, invoices, {.held = invoices * heldPerTenInvoices / 10}, {});
}

/// The same with each held movement between two sound ones, which the first transfer moves, over
/// the posting with the sound ones alone: however they lie, the held ones are paid for once.
double postingWithScatteredHeldOverClean(Engine engine, int invoices) {
    constexpr int otherPerTwoInvoices = 5;
    invoices = std::min(invoices, 2'000);
    const int others = invoices * otherPerTwoInvoices / 2;
    return postingOverClean(engine, invoices, {.held = others, .sound = others}, {.sound = others});
}

void measureOnFile(int invoices) {
    Workload company{Engine::Sqlite, invoices};

    const Comparison posting = compareOnFile(company, Job::Posting);
    print("posting_per_s", invoices / posting.run.seconds, 0);
    print("posting_vs_floor", posting.vsFloor, 2);
    print("posting_growth", posting.run.growth, 2);

    const Comparison reversal = compareOnFile(company, Job::Reversal);
    print("reversal_per_s", invoices / reversal.run.seconds, 0);
    print("reversal_vs_floor", reversal.vsFloor, 2);

    const Comparison import = compareOnFile(company, Job::Import);
    print("import_lines_per_s", invoices / import.run.seconds * Workload::importLinesPerInvoice, 0);
    print("import_vs_floor", import.vsFloor, 2);

    print(
        "peak_mb",
        std::max({posting.run.peakMegabytes, reversal.run.peakMegabytes, import.run.peakMegabytes}),
        0);
    print("startup_ms", startUpMilliseconds(company.folder.path()), 0);
    print("posting_with_held_vs_clean", postingWithHeldOverClean(Engine::Sqlite, invoices), 2);
    print("posting_with_scattered_held_vs_clean",
          postingWithScatteredHeldOverClean(Engine::Sqlite, invoices), 2);
}

void measureOnServer(int invoices) {
    // The server waits for the disk at every commit: more would take long and tell nothing new.
    invoices = std::min(invoices, 5'000);
    Workload company{Engine::PostgreSql, invoices};
    const Comparison posting = compareOnServer(company, Job::Posting);
    print("posting_per_s_postgresql", invoices / posting.run.seconds, 0);
    print("posting_vs_floor_postgresql", posting.vsFloor, 2);
    print("postgresql_statements_per_invoice", posting.statements / invoices, 1);
    print("posting_with_held_vs_clean_postgresql",
          postingWithHeldOverClean(Engine::PostgreSql, invoices), 2);
    print("posting_with_scattered_held_vs_clean_postgresql",
          postingWithScatteredHeldOverClean(Engine::PostgreSql, invoices), 2);
}

} // namespace
} // namespace vatrel::bench

int main(int argc, char** argv) {
    using namespace vatrel;

    constexpr int fewest = 10; // the growth compares tenths
    const int invoices = argc == 2 ? ProvaInLong(argv[1]).value_or(0) : 0;
    if (invoices < fewest) {
        std::cerr << "usage: scripts/bench [INVOICES], at least " << fewest << " of them\n";
        return 2;
    }

    // For the programs that the menu starts: the same figures with or without a desktop.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "default.warning=false");
    const QCoreApplication application{argc, argv};
    try {
        bench::measureOnFile(invoices);
        bench::measureOnServer(invoices);
        return EXIT_SUCCESS;
    } catch (...) {
        std::cerr << "bench: " << Error::current().description() << '\n';
        return EXIT_FAILURE;
    }
}
