#include "platform/database/bounded_cache.h"
#include "platform/database/driver.h"
#include "platform/database/sqlite_statement.h"
#include "platform/text.h"

#include <array>
#include <filesystem>
#include <thread>
#include <utility>

namespace vatrel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// SQLite keeps no queue for its write lock, and a run takes the lock again the moment it has let
/// it go. So those who wait try often, and a writer stands back after each turn for long enough
/// that one of them gets in.
class TurnTaking {
public:
    /// Pauses before another try for the lock; false once the wait has been long enough.
    bool waitAgain(int triesSoFar) {
        if (triesSoFar == 0)
            deadline_ = Clock::now() + lockWait;
        std::this_thread::sleep_for(retryInterval);
        turnEnd_ = Clock::now() + turn;
        return Clock::now() < deadline_;
    }

    void giveWayIfDue() {
        if (Clock::now() < turnEnd_)
            return;
        std::this_thread::sleep_for(2 * retryInterval);
        turnEnd_ = Clock::now() + turn;
    }

private:
    static constexpr auto retryInterval = 750us;
    static constexpr auto turn = 100ms;

    Clock::time_point deadline_;
    Clock::time_point turnEnd_ = Clock::now() + turn;
};

/// SQLite's own UPPER leaves accented letters as they are.
void upper(sqlite3_context* call, int /*count*/, sqlite3_value** arguments) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    if (!text)
        return;
    try {
        sqlite3_result_text(call, toUpper(text).c_str(), -1, SQLITE_TRANSIENT);
    } catch (const std::exception& error) {
        sqlite3_result_error(call, error.what(), -1);
    }
}

class SqliteConnection final : public Connection {
public:
    explicit SqliteConnection(const std::string& file) {
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(file, ignored))
            throw engineError(errors::databaseNotFound, file);
        sqlite3* opened = nullptr;
        const int outcome = sqlite3_open_v2(file.c_str(), &opened,
                                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        db_.reset(opened);
        if (outcome != SQLITE_OK)
            throw sqliteError(opened);
        configure();
    }

    TabrixRecordset query(std::string_view sql, std::span<const Value> parameters) override {
        return run(sql, [&](SqliteStatement& statement) { return statement.query(parameters); });
    }

    int execute(std::string_view sql, std::span<const Value> parameters) override {
        if (!inTransaction_)
            turns_.giveWayIfDue();
        return run(sql, [&](SqliteStatement& statement) { return statement.execute(parameters); });
    }

    void begin() override {
        execute("BEGIN IMMEDIATE", {});
        inTransaction_ = true;
    }

    void commit() override {
        execute("COMMIT", {});
        inTransaction_ = false;
    }

    void rollback() override {
        lostBecause_.reset();
        if (engineInTransaction())
            execute("ROLLBACK", {});
        inTransaction_ = false;
    }

    /// Commits are in the write-ahead log, or were synced when they left it. Syncing the log itself
    /// needs no lock, whereas a checkpoint can be held up by any reader.
    void flush() override {
        sqlite3_file* log = nullptr;
        int outcome = sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &log);
        if (outcome == SQLITE_OK && log && log->pMethods)
            outcome = log->pMethods->xSync(log, SQLITE_SYNC_FULL);
        if (outcome != SQLITE_OK)
            throw engineError(errors::databaseFailure, sqlite3_errstr(outcome));
    }

    std::optional<Table> describe(std::string_view table) override {
        return tableFromCatalogue(query(R"(
            SELECT t.name AS tableName, c.name AS columnName, c.type AS declaredType,
                   c.pk AS keyPosition
            FROM sqlite_schema t, pragma_table_info(t.name) c
            WHERE t.type = 'table' AND t.name = ? COLLATE nocase AND t.name NOT GLOB 'sqlite_*'
            ORDER BY c.cid)",
                                        std::array{Value{table}}));
    }

    bool isServer() const override { return false; }

private:
    struct Close {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };

    void configure() {
        const auto onBusy = [](void* turns, int triesSoFar) -> int {
            return static_cast<TurnTaking*>(turns)->waitAgain(triesSoFar);
        };
        sqlite3_busy_handler(db_.get(), onBusy, &turns_);
        // A quoted name that is no column must be an error, not a text.
        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_create_function(db_.get(), "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                upper, nullptr, nullptr);
        // Two users who switch a new file to WAL together are not made to wait: one is refused.
        TurnTaking opening;
        for (int tries = 0; !tryToRun("PRAGMA journal_mode = WAL"); ++tries) {
            if (sqlite3_errcode(db_.get()) != SQLITE_BUSY || !opening.waitAgain(tries))
                throw sqliteError(db_.get());
        }
        if (!tryToRun("PRAGMA synchronous = NORMAL; PRAGMA cache_size = -16384"))
            throw sqliteError(db_.get());
    }

    bool tryToRun(const char* sql) {
        return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    bool engineInTransaction() const { return sqlite3_get_autocommit(db_.get()) == 0; }

    /// On a full disk SQLite may roll back the whole transaction by itself. Whatever came after
    /// that would be committed on its own, so it is refused.
    template <typename Work>
    std::invoke_result_t<Work, SqliteStatement&> run(std::string_view sql, const Work& work) {
        if (lostBecause_)
            throw lostTransactionError(*lostBecause_);
        try {
            return work(statements_.get(sql, [&] { return SqliteStatement{db_.get(), sql}; }));
        } catch (const Error& error) {
            if (inTransaction_ && !engineInTransaction())
                lostBecause_ = error;
            throw;
        }
    }

    TurnTaking turns_;
    std::unique_ptr<sqlite3, Close> db_;
    BoundedCache<SqliteStatement> statements_;
    bool inTransaction_ = false;
    std::optional<Error> lostBecause_;
};

bool passesChecks(Connection& connection) {
    return connection.query("PRAGMA integrity_check", {}).LeggiCampo("integrity_check") == "ok";
}

} // namespace

std::unique_ptr<Connection> openSqlite(const std::string& file) {
    // To count its memory, which nobody asks about, SQLite would take a lock at every allocation.
    [[maybe_unused]] static const int once = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return std::make_unique<SqliteConnection>(file);
}

bool RiparaDatabase(const std::string& nome) {
    if (EConnessioneOdbc(nome))
        return false;
    // Indexes can be made again from their tables. Anything more would be guessing at the books,
    // so a file that this does not mend is left exactly as it is.
    try {
        SqliteConnection connection{nome};
        connection.begin();
        connection.execute("REINDEX", {});
        if (!passesChecks(connection))
            return false;
        connection.commit();
        connection.flush();
        return true;
    } catch (const Error&) {
        return false;
    }
}

} // namespace vatrel
