#pragma once

#include "platform/database/connection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace vatrel::testing {

enum class Engine { Sqlite, PostgreSql };

/// A suite that runs on both engines:
///     class Locks : public OnBothEngines {};
///     RUN_ON_BOTH_ENGINES(Locks);
///     TEST_P(Locks, Example) { Company company{GetParam()}; ... }
using OnBothEngines = ::testing::TestWithParam<Engine>;

std::string engineName(const ::testing::TestParamInfo<Engine>& info);

#define RUN_ON_BOTH_ENGINES(suite)                                                                 \
    INSTANTIATE_TEST_SUITE_P(, suite,                                                              \
                             ::testing::Values(::vatrel::testing::Engine::Sqlite,                  \
                                               ::vatrel::testing::Engine::PostgreSql),             \
                             ::vatrel::testing::engineName)

enum class Schema { Ditta, Comune };

/// An empty database made from one of the schemas in db/, and removed when this object ends.
/// PostgreSQL is the server that scripts/with-postgres started; without it the test fails.
class ScratchDatabase {
public:
    /// An SQLite file is made in the folder, as ditta.db or comune.db.
    ScratchDatabase(Engine engine, Schema schema, const std::filesystem::path& folder);
    /// A copy of the other database, which nobody may have open. The copy of a file lies beside it,
    /// its name followed by the suffix; that of a server's database is named likewise.
    ScratchDatabase(const ScratchDatabase& original, std::string_view suffix);
    ~ScratchDatabase();

    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    /// The name alone opens it: a file's path, or a whole "ODBC;" string.
    const DatabaseAddress& address() const { return address_; }

    /// Runs a file of SQL statements.
    void load(const std::filesystem::path& script) const;

private:
    DatabaseAddress address_;
    std::string nameOnServer_; ///< empty for a file
};

} // namespace vatrel::testing
