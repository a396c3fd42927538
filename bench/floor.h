#pragma once

#include "support/watched_connection.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace vatrel::bench {

/// The least that a run could cost: its writes and commits through bare prepared statements, with
/// none of its reads, savepoints or checks.
///
/// Steps are gathered and then replayed many at a time. The clock runs only while SQLite binds and
/// steps: statements are prepared, and values put in their stored form, beforehand.
class Floor {
public:
    /// The file is a copy of the database as the run finds it. What the driver sets for the whole
    /// process holds here too.
    explicit Floor(const std::string& file);

    void record(const testing::Step& step);

    /// Replays what is left, and gives the time of all the replays.
    double finish();

private:
    using Stored = std::variant<std::monostate, std::int64_t, double, std::string>;

    struct Write {
        sqlite3_stmt* statement;
        int parameters;
    };
    struct Close {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };

    void add(std::string_view sql, std::span<const Value> parameters = {});
    sqlite3_stmt* prepared(std::string_view sql);
    void replay();
    void expect(int wanted, int outcome) const;

    std::unique_ptr<sqlite3, Close> db_;
    std::map<std::string, std::unique_ptr<sqlite3_stmt, Close>, std::less<>> statements_;
    std::vector<Write> writes_;
    std::vector<Stored> values_; ///< of all the writes, in their order
    std::chrono::duration<double> time_{};
};

} // namespace vatrel::bench
