#include "platform/database/bounded_cache.h"
#include "platform/database/driver.h"
#include "platform/database/odbc_handle.h"
#include "platform/database/odbc_statement.h"
#include "platform/text.h"

#include <array>
#include <utility>

namespace vatrel {
namespace {

constexpr std::uintptr_t loginSeconds = 15;

/// Keeps PostgreSQL's driver from rolling anything back, whatever the data source says. It would
/// either drop the whole transaction and carry on in a new one, or set savepoints of its own, which
/// it confuses with those of nested transactions.
constexpr std::string_view noRollbackByDriver = "Protocol=7.4-0";

/// A login on the server. Work not committed when it ends is undone.
class Session {
public:
    explicit Session(const std::string& attributes) {
        set(SQL_ATTR_LOGIN_TIMEOUT, loginSeconds);
        WideText text =
            toWide(concat(attributes, attributes.ends_with(';') ? "" : ";", noRollbackByDriver));
        text.push_back(0);
        handle_.check(SQLDriverConnectW(handle_.get(), nullptr, text.data(), SQL_NTS, nullptr, 0,
                                        nullptr, SQL_DRIVER_NOPROMPT));
    }

    ~Session() {
        SQLEndTran(SQL_HANDLE_DBC, handle_.get(), SQL_ROLLBACK);
        SQLDisconnect(handle_.get());
    }

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const OdbcHandle& handle() const { return handle_; }

    void set(SQLINTEGER attribute, std::uintptr_t value) {
        handle_.check(SQLSetConnectAttr(handle_.get(), attribute, asAttribute(value), 0));
    }

    /// Runs a statement unprepared. Only so does the driver notice that going back to a savepoint
    /// has mended the transaction; until it does, it leaves freed statements on the server, where
    /// their names clash with those of new ones.
    void send(std::string_view sql) {
        const OdbcHandle statement{SQL_HANDLE_STMT, &handle_};
        WideText text = toWide(sql);
        statement.check(
            SQLExecDirectW(statement.get(), text.data(), static_cast<SQLINTEGER>(text.size())));
    }

    void endTransaction(SQLSMALLINT how) {
        handle_.check(SQLEndTran(SQL_HANDLE_DBC, handle_.get(), how));
        set(SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_ON);
    }

private:
    OdbcHandle environment_ = newEnvironment();
    OdbcHandle handle_{SQL_HANDLE_DBC, &environment_};
};

class OdbcConnection final : public Connection {
public:
    explicit OdbcConnection(const std::string& attributes) : session_{attributes} {
        // The least isolation that the server offers, which is what the suite's programs ask of a
        // transaction: a reader neither waits for another user's rows nor sees them uncommitted.
        // Set once here, a statement at each begin would change nothing.
        session_.send(concat("SET lock_timeout = '", lockWait.count(),
                             "s';"
                             " SET SESSION CHARACTERISTICS AS TRANSACTION"
                             " ISOLATION LEVEL READ COMMITTED"));
        query("SELECT set_config('synchronous_commit', 'on', false) "
              "WHERE current_setting('synchronous_commit') = 'off'",
              {});
    }

    TabrixRecordset query(std::string_view sql, std::span<const Value> parameters) override {
        return run(sql, parameters, &OdbcStatement::query);
    }

    int execute(std::string_view sql, std::span<const Value> parameters) override {
        if (isSavepointStatement(sql)) {
            session_.send(sql);
            return 0;
        }
        if (altersTables(sql))
            statements_.clear();
        return run(sql, parameters, &OdbcStatement::execute);
    }

    void begin() override {
        session_.set(SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF);
        inTransaction_ = true;
    }

    void commit() override {
        if (lostBecause_)
            throw lostTransactionError(*lostBecause_);
        try {
            session_.endTransaction(SQL_COMMIT);
        } catch (const Error& error) {
            lostBecause_ = error; // the server ends a transaction that it will not commit
            throw;
        }
        inTransaction_ = false;
    }

    void rollback() override {
        session_.endTransaction(SQL_ROLLBACK);
        lostBecause_.reset();
        inTransaction_ = false;
    }

    /// With synchronous commits, the server has it all on disk already.
    void flush() override {}

    std::optional<Table> describe(std::string_view table) override {
        if (!isStorable(table))
            return std::nullopt;
        return tableFromCatalogue(query(R"(
            SELECT t.relname AS tableName, c.attname AS columnName,
                   format_type(c.atttypid, c.atttypmod) AS declaredType,
                   array_position(k.conkey, c.attnum) AS keyPosition
            FROM (SELECT oid, relname FROM pg_class
                  WHERE lower(relname) = lower(?) AND relkind IN ('r', 'p')
                    AND pg_table_is_visible(oid) AND relnamespace <> 'pg_catalog'::regnamespace
                  ORDER BY relname DESC LIMIT 1) t
            JOIN pg_attribute c ON c.attrelid = t.oid AND c.attnum > 0 AND NOT c.attisdropped
            LEFT JOIN pg_constraint k ON k.conrelid = t.oid AND k.contype = 'p'
            ORDER BY c.attnum)",
                                        std::array{Value{table}}));
    }

    bool isServer() const override { return true; }

private:
    OdbcStatement& prepared(std::string_view sql, std::span<const Value> parameters) {
        return statements_.get(OdbcStatement::cacheKey(sql, parameters), [&] {
            return OdbcStatement{session_.handle(), sql};
        });
    }

    /// A statement that fails spoils the server's transaction; until it is rolled back, or back to
    /// a savepoint, the server refuses all else. No savepoint is spent on statements whose
    /// failure ends their transaction anyway.
    template <typename Result>
    Result run(std::string_view sql, std::span<const Value> parameters,
               Result (OdbcStatement::*operation)(std::span<const Value>)) {
        if (lostBecause_)
            throw lostTransactionError(*lostBecause_);
        try {
            return (prepared(sql, parameters).*operation)(parameters);
        } catch (const Error& error) {
            // With the connection gone, the driver sees no transaction and would report a commit
            // as done.
            if (inTransaction_ && error.number() == errors::connectionFailed)
                lostBecause_ = error;
            // What was prepared may be the cause, as when another user has altered the table.
            statements_.forget(OdbcStatement::cacheKey(sql, parameters));
            throw;
        }
    }

    Session session_;
    BoundedCache<OdbcStatement> statements_;
    bool inTransaction_ = false;
    std::optional<Error> lostBecause_;
};

} // namespace

std::unique_ptr<Connection> openOdbc(const std::string& attributes) {
    return std::make_unique<OdbcConnection>(attributes);
}

} // namespace vatrel
