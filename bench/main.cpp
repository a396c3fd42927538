// Measures the posting, the reversal and the movement import, and prints one "name value" a line.
//
// Each job runs twice from the same books: timed, in a process of its own that records nothing,
// and here on a copy, to hand its writes to the floor.

#include "bench/floor.h"
#include "bench/launch.h"
#include "bench/workload.h"
#include "platform/conversions.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <iostream>

#include <fcntl.h>
#include <unistd.h>

namespace vatrel::bench {
namespace {

using testing::Engine;

/// Written through to the disk, or the first checkpoint on the copy would pay for all of it.
std::string copyDatabase(Workload& company, const std::filesystem::path& copy) {
    // Closing empties the log into the file; and to copy an open database would drop its locks.
    company.db().ChiudiDatabase();
    std::filesystem::copy_file(company.ditta.address().name, copy);
    company.db().ApriDatabase(company.ditta.address());

    const int file = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC);
    ::fsync(file);
    ::close(file);
    return copy;
}

double timeFloor(Workload& company, Job job, const std::string& recorded,
                 const std::string& replayed) {
    Floor floor{replayed};
    const testing::Watcher recorder = [&floor](const testing::Step& step) { floor.record(step); };

    testing::Desk desk;
    desk.menu = company.menu;
    desk.user.answers = {1};
    desk.db().ApriDatabase(testing::watch(openConnection({recorded}), recorder));
    desk.context.gsFileIni = company.context.gsFileIni;
    desk.reloadSettings();

    company.supply(job);
    runJob(job, desk.context);
    return floor.finish();
}

/// The floor has done the work of the timed run, no more and no less, if it leaves the same rows.
void expectSameRows(Workload& company, const std::string& replayed) {
    company.db().EseguiSql("ATTACH ? AS replayed", {replayed});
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

Timing measure(Workload& company, Job job) {
    company.supply(job);
    Timing timing = timeJob(company.folder.path(), job);
    company.expectDone(job, timing.boxes);
    stopOnFailure();
    return timing;
}

struct Comparison {
    Timing run;
    double vsFloor;
};

Comparison compareWithFloor(Workload& company, Job job) {
    const testing::TemporaryFolder copies;
    const std::string recorded = copyDatabase(company, copies.path() / "recorded.db");
    const std::string replayed = copyDatabase(company, copies.path() / "replayed.db");

    const double floor = timeFloor(company, job, recorded, replayed);
    const Timing run = measure(company, job);
    expectSameRows(company, replayed);
    stopOnFailure();
    return {run, run.seconds / floor};
}

void print(const char* name, double value, int decimals) {
    std::cout << name << ' ' << std::fixed << std::setprecision(decimals) << value << std::endl;
}

void measureOnFile(int invoices) {
    Workload company{Engine::Sqlite, invoices};

    const Comparison posting = compareWithFloor(company, Job::Posting);
    print("posting_per_s", invoices / posting.run.seconds, 0);
    print("posting_vs_floor", posting.vsFloor, 2);
    print("posting_growth", posting.run.growth, 2);

    const Comparison reversal = compareWithFloor(company, Job::Reversal);
    print("reversal_per_s", invoices / reversal.run.seconds, 0);
    print("reversal_vs_floor", reversal.vsFloor, 2);

    const Comparison import = compareWithFloor(company, Job::Import);
    print("import_lines_per_s", invoices / import.run.seconds * Workload::importLinesPerInvoice, 0);
    print("import_vs_floor", import.vsFloor, 2);

    print(
        "peak_mb",
        std::max({posting.run.peakMegabytes, reversal.run.peakMegabytes, import.run.peakMegabytes}),
        0);
    print("startup_ms", startUpMilliseconds(company.folder.path()), 0);
}

void measureOnServer(int invoices) {
    // The server waits for the disk at every commit: more would take long and tell nothing new.
    invoices = std::min(invoices, 5'000);
    Workload company{Engine::PostgreSql, invoices};
    print("posting_per_s_postgresql", invoices / measure(company, Job::Posting).seconds, 0);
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
