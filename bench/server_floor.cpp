#include "bench/server_floor.h"

#include "platform/database/odbc_statement.h"
#include "platform/text.h"

#include <chrono>

namespace vatrel::bench {
namespace {

constexpr std::string_view odbcPrefix = "ODBC;";

/// A login on the server as the program makes it.
class Login {
public:
    explicit Login(const std::string& connectString) {
        if (!connectString.starts_with(odbcPrefix))
            throw Error{errors::invalidCall, "the floor wants an ODBC string"};
        // The driver rolls nothing back of its own accord.
        WideText text = toWide(concat(connectString.substr(odbcPrefix.size()), ";Protocol=7.4-0"));
        text.push_back(0);
        connection_.check(SQLDriverConnectW(connection_.get(), nullptr, text.data(), SQL_NTS,
                                            nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
    }

    ~Login() { SQLDisconnect(connection_.get()); }

    Login(const Login&) = delete;
    Login& operator=(const Login&) = delete;

    const OdbcHandle& connection() const { return connection_; }

    OdbcHandle prepare(const std::string& sql) const {
        OdbcHandle statement{SQL_HANDLE_STMT, &connection_};
        WideText text = toWide(sql);
        statement.check(
            SQLPrepareW(statement.get(), text.data(), static_cast<SQLINTEGER>(text.size())));
        return statement;
    }

    void autocommit(bool on) const {
        connection_.check(
            SQLSetConnectAttr(connection_.get(), SQL_ATTR_AUTOCOMMIT,
                              asAttribute(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), 0));
    }

    void end(SQLSMALLINT how) const {
        connection_.check(SQLEndTran(SQL_HANDLE_DBC, connection_.get(), how));
        autocommit(true);
    }

private:
    OdbcHandle environment_ = newEnvironment();
    OdbcHandle connection_{SQL_HANDLE_DBC, &environment_};
};

} // namespace

void ServerFloor::record(const testing::Step& step) {
    using Kind = testing::Step::Kind;
    if (step.kind == Kind::Write) {
        for (const Value& parameter : step.parameters) {
            const WideText text = toWide(serverText(parameter));
            parameters_.push_back({.offset = texts_.size(),
                                   .length = text.size(),
                                   .bytes = parameter.isNull()
                                                ? SQL_NULL_DATA
                                                : std::ssize(text) * SQLLEN{sizeof(SQLWCHAR)},
                                   .type = sqlType(parameter)});
            texts_.insert(texts_.end(), text.begin(), text.end());
        }
        writes_.push_back(
            {statement(step.sql, step.parameters), false, Ending::None, step.parameters.size()});
    } else if (step.kind == Kind::Begin) {
        writes_.push_back({noStatement, true, Ending::None, 0});
    } else if (step.kind == Kind::Commit) {
        writes_.push_back({noStatement, false, Ending::Commit, 0});
    } else if (step.kind == Kind::Rollback) {
        writes_.push_back({noStatement, false, Ending::Rollback, 0});
    }
}

std::size_t ServerFloor::statement(std::string_view sql, std::span<const Value> parameters) {
    // The server fixes the types of a statement's parameters when it first runs.
    const auto [found, added] =
        byKey_.try_emplace(OdbcStatement::cacheKey(sql, parameters), statements_.size());
    if (added)
        statements_.emplace_back(sql);
    return found->second;
}

double ServerFloor::replay(const std::string& connectString) {
    const Login login{connectString};
    std::vector<OdbcHandle> prepared;
    prepared.reserve(statements_.size());
    for (const std::string& sql : statements_)
        prepared.push_back(login.prepare(sql));
    // A text of nothing still needs an address, which the driver would otherwise take for NULL.
    texts_.reserve(texts_.size() + 1);

    const auto start = std::chrono::steady_clock::now();
    auto parameter = parameters_.begin();
    for (const auto [index, begins, ending, count] : writes_) {
        if (begins)
            login.autocommit(false);
        else if (ending != Ending::None)
            login.end(ending == Ending::Commit ? SQL_COMMIT : SQL_ROLLBACK);
        if (index == noStatement)
            continue;
        const OdbcHandle& statement = prepared[index];
        for (SQLUSMALLINT number = 1; number <= count; ++number, ++parameter) {
            statement.check(SQLBindParameter(
                statement.get(), number, SQL_PARAM_INPUT, SQL_C_WCHAR, parameter->type,
                parameter->length, 0, texts_.data() + parameter->offset, 0, &parameter->bytes));
        }
        statement.check(SQLExecute(statement.get()));
        SQLFreeStmt(statement.get(), SQL_CLOSE);
    }
    return std::chrono::duration<double>{std::chrono::steady_clock::now() - start}.count();
}

} // namespace vatrel::bench
