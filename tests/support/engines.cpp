#include "support/engines.h"

#include "platform/text.h"
#include "support/basics.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>

namespace vatrel::testing {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& file) {
    std::ifstream in{file, std::ios::binary};
    if (!in)
        throw std::runtime_error{"cannot read " + file.string()};
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

/// Cuts a script at the semicolons outside texts, and leaves out its "--" comments.
std::vector<std::string> statementsOf(std::string_view script) {
    std::vector<std::string> statements(1);
    bool inText = false;
    bool inComment = false;
    for (; !script.empty(); script.remove_prefix(1)) {
        const char character = script.front();
        inComment = inComment ? character != '\n' : !inText && script.starts_with("--");
        if (inComment)
            continue;
        inText = inText != (character == '\'');
        if (character == ';' && !inText)
            statements.emplace_back();
        else
            statements.back() += character;
    }
    std::erase_if(statements, [](const std::string& statement) { return IsVuoto(statement); });
    return statements;
}

void runScript(const DatabaseAddress& address, const std::string& script) {
    const auto connection = openConnection(address);
    if (!connection->isServer())
        connection->execute("PRAGMA synchronous = OFF", {});
    connection->begin();
    for (const std::string& statement : statementsOf(script))
        connection->execute(statement, {});
    connection->commit();
}

std::string nameOf(Schema schema) {
    return schema == Schema::Ditta ? "ditta" : "comune";
}

std::string scriptOf(Schema schema) {
    return contentOf(sourcePath("db/" + nameOf(schema) + ".sql"));
}

/// The schema is run once in a process; further files are copies of the first.
DatabaseAddress createFile(Schema schema, const fs::path& folder) {
    static std::map<Schema, std::string> images;
    const DatabaseAddress address{.name = folder / (nameOf(schema) + ".db")};
    std::string& image = images[schema];
    std::ofstream{address.name, std::ios::binary} << image;
    if (image.empty()) {
        runScript(address, scriptOf(schema));
        image = contentOf(address.name);
    }
    return address;
}

DatabaseAddress onServer(const std::string& database) {
    const char* server = std::getenv("VATREL_POSTGRES");
    if (!server)
        throw std::runtime_error{"no PostgreSQL: run this test under scripts/with-postgres"};
    return {.name = concat(server, ";Database=", database)};
}

std::unique_ptr<Connection> administrator() {
    auto connection = openConnection(onServer("postgres"));
    connection->execute("SET lock_timeout = 0", {});
    return connection;
}

/// The first test process that needs a schema builds its template, while the others wait.
std::string templateFor(Schema schema, Connection& server) {
    const std::string script = contentOf(sourcePath("db/postgresql.sql")) + "\n" + scriptOf(schema);
    std::string name = nameOf(schema) + "_" + std::to_string(std::hash<std::string>{}(script));
    server.query("SELECT pg_advisory_lock(1)", {});
    if (server.query("SELECT 1 FROM pg_database WHERE datname = ?", std::array{Value{name}})
            .Vuoto()) {
        server.execute("DROP DATABASE IF EXISTS unfinished", {});
        server.execute("CREATE DATABASE unfinished", {});
        runScript(onServer("unfinished"), script);
        server.execute("ALTER DATABASE unfinished RENAME TO " + name, {});
    }
    server.query("SELECT pg_advisory_unlock(1)", {});
    return name;
}

/// ODBC's data sources, for the test process and every program that it starts. The driver
/// manager would otherwise read the user's own, and make an empty .odbc.ini in the user's real
/// home, which it takes from the user database whatever $HOME says.
class OwnDataSources {
public:
    OwnDataSources() { ::setenv("ODBCINI", (folder_.path() / "odbc.ini").c_str(), 1); }

private:
    TemporaryFolder folder_;
};
const OwnDataSources ownDataSources;

} // namespace

std::string engineName(const ::testing::TestParamInfo<Engine>& info) {
    return info.param == Engine::Sqlite ? "Sqlite" : "PostgreSql";
}

ScratchDatabase::ScratchDatabase(Engine engine, Schema schema, const fs::path& folder) {
    if (engine == Engine::Sqlite) {
        address_ = createFile(schema, folder);
        return;
    }
    std::random_device random;
    nameOnServer_ = concat("scratch_", random(), "_", random());
    const auto server = administrator();
    server->execute(
        concat("CREATE DATABASE ", nameOnServer_, " TEMPLATE ", templateFor(schema, *server)), {});
    address_ = onServer(nameOnServer_);
}

ScratchDatabase::ScratchDatabase(const ScratchDatabase& original, std::string_view suffix) {
    if (original.nameOnServer_.empty()) {
        address_ = {.name = concat(original.address_.name, suffix)};
        fs::copy_file(original.address_.name, address_.name);
        return;
    }
    nameOnServer_ = concat(original.nameOnServer_, suffix);
    administrator()->execute(
        concat("CREATE DATABASE ", nameOnServer_, " TEMPLATE ", original.nameOnServer_), {});
    address_ = onServer(nameOnServer_);
}

ScratchDatabase::~ScratchDatabase() {
    try {
        if (nameOnServer_.empty()) {
            for (const char* suffix : {"", "-wal", "-shm"})
                fs::remove(address_.name + suffix);
        } else {
            administrator()->execute("DROP DATABASE " + nameOnServer_ + " WITH (FORCE)", {});
        }
    } catch (const std::exception& error) {
        ADD_FAILURE() << "cannot remove a scratch database: " << error.what();
    }
}

void ScratchDatabase::load(const fs::path& script) const {
    runScript(address_, contentOf(script));
}

} // namespace vatrel::testing
