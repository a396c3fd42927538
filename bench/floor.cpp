#include "bench/floor.h"

#include "platform/error.h"

#include <type_traits>

namespace vatrel::bench {
namespace {

/// Enough for SQLite to run warm, and few enough to stay in memory whatever the length of the run.
constexpr std::size_t writesAtATime = 20'000;

struct Bind {
    sqlite3_stmt* statement;
    int index;

    int operator()(std::monostate) const { return sqlite3_bind_null(statement, index); }
    int operator()(std::int64_t whole) const { return sqlite3_bind_int64(statement, index, whole); }
    int operator()(double number) const { return sqlite3_bind_double(statement, index, number); }
    int operator()(const std::string& text) const {
        return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                                 SQLITE_STATIC);
    }
};

} // namespace

Floor::Floor(const std::string& file) {
    sqlite3* opened = nullptr;
    const int outcome = sqlite3_open_v2(file.c_str(), &opened,
                                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    db_.reset(opened);
    expect(SQLITE_OK, outcome);
    expect(SQLITE_OK, sqlite3_exec(opened,
                                   "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                                   " PRAGMA cache_size = -16384",
                                   nullptr, nullptr, nullptr));
}

void Floor::record(const testing::Step& step) {
    using Kind = testing::Step::Kind;
    if (step.kind == Kind::Write)
        add(step.sql, step.parameters);
    else if (step.kind == Kind::Begin)
        add("BEGIN IMMEDIATE");
    else if (step.kind == Kind::Commit)
        add("COMMIT");
    else if (step.kind == Kind::Rollback)
        add("ROLLBACK");
}

double Floor::finish() {
    replay();
    return time_.count();
}

void Floor::add(std::string_view sql, std::span<const Value> parameters) {
    const auto stored = []<typename T>(const T& content) -> Stored {
        if constexpr (std::is_same_v<T, Currency>)
            return content.toDouble();
        else if constexpr (std::is_same_v<T, Date> || std::is_same_v<T, Timestamp>)
            return content.iso();
        else
            return content;
    };
    writes_.push_back({prepared(sql), static_cast<int>(parameters.size())});
    for (const Value& parameter : parameters)
        values_.push_back(std::visit(stored, parameter.variant()));
    if (writes_.size() == writesAtATime)
        replay();
}

sqlite3_stmt* Floor::prepared(std::string_view sql) {
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        sqlite3_stmt* statement = nullptr;
        expect(SQLITE_OK, sqlite3_prepare_v3(db_.get(), sql.data(), static_cast<int>(sql.size()),
                                             SQLITE_PREPARE_PERSISTENT, &statement, nullptr));
        found = statements_.emplace(sql, statement).first;
    }
    return found->second.get();
}

void Floor::replay() {
    const auto start = std::chrono::steady_clock::now();
    auto value = values_.cbegin();
    for (const auto [statement, parameters] : writes_) {
        for (int index = 1; index <= parameters; ++index)
            expect(SQLITE_OK, std::visit(Bind{statement, index}, *value++));
        expect(SQLITE_DONE, sqlite3_step(statement));
        sqlite3_reset(statement);
    }
    time_ += std::chrono::steady_clock::now() - start;
    writes_.clear();
    values_.clear();
}

void Floor::expect(int wanted, int outcome) const {
    if (outcome != wanted)
        throw Error{errors::internal, concat("the floor failed: ", sqlite3_errmsg(db_.get()))};
}

} // namespace vatrel::bench
