#pragma once

#include "platform/database/odbc_handle.h"
#include "support/watched_connection.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace vatrel::bench {

/// The least that a run could cost on the server: its writes and commits through bare prepared
/// statements of the same driver, with none of its reads, savepoints or checks.
///
/// The steps are kept, to be replayed whole on as many copies of the books as asked. The clock runs
/// only while the driver binds, executes and ends transactions.
class ServerFloor {
public:
    void record(const testing::Step& step);

    /// Replays all the steps on the database, a copy of the books as the run found them, and gives
    /// the time that it took.
    double replay(const std::string& connectString);

private:
    /// What a step does besides running its statement, if it has one.
    enum class Ending { None, Commit, Rollback };

    static constexpr std::size_t noStatement = ~std::size_t{0};

    struct Write {
        std::size_t statement;
        bool begins;
        Ending ending;
        std::size_t parameters;
    };
    struct Parameter {
        std::size_t offset; ///< of its text in texts_
        SQLULEN length;     ///< in characters
        SQLLEN bytes;       ///< or SQL_NULL_DATA
        SQLSMALLINT type;
    };

    std::size_t statement(std::string_view sql, std::span<const Value> parameters);

    std::vector<std::string> statements_;
    std::map<std::string, std::size_t, std::less<>> byKey_;
    std::vector<Write> writes_;
    std::vector<Parameter> parameters_; ///< of all the writes, in their order
    WideText texts_;                    ///< of all the parameters, end to end
};

} // namespace vatrel::bench
