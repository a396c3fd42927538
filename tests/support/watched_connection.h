#pragma once

#include "platform/database/connection.h"

#include <functional>
#include <memory>
#include <span>
#include <string_view>

namespace vatrel::testing {

/// One call to the database, about to be made.
struct Step {
    enum class Kind { Query, Write, Begin, Commit, Rollback, Control, Flush };

    Kind kind; ///< Control is a savepoint or an isolation statement
    std::string_view sql;
    std::span<const Value> parameters;
};

/// Sees each step first. It may raise in the database's place, or let another desk get there first.
using Watcher = std::function<void(const Step&)>;

/// A real connection that tells the watcher, whoever that is at the time, of every step.
std::unique_ptr<Connection> watch(std::unique_ptr<Connection> connection, const Watcher& watcher);

/// Refuses the n-th write or commit from now, counting from 1, and nothing after it.
Watcher failOnWrite(int n);

/// Refuses every query or write whose text holds the fragment, in any case and less its quotes:
/// failOnStatement("INSERT INTO Scadenze").
Watcher failOnStatement(std::string fragment, int errorNumber = errors::databaseFailure);

} // namespace vatrel::testing
