#pragma once

#include "platform/database/recordset.h"
#include "platform/database/table.h"
#include "platform/value.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vatrel {

/// What a database driver offers. Statements carry one "?" for each parameter and are prepared
/// once. A statement that fails raises an Error. A server then refuses all further work in the
/// open transaction until it is rolled back, or back to a savepoint; should the engine have given
/// up the whole transaction, all but rollback raises until it is rolled back.
class Connection {
public:
    virtual ~Connection() = default;

    virtual TabrixRecordset query(std::string_view sql, std::span<const Value> parameters) = 0;
    /// Gives the number of rows touched.
    virtual int execute(std::string_view sql, std::span<const Value> parameters) = 0;

    /// The outermost transaction; inner ones are savepoints, sent as statements.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    /// Returns once all that was committed would survive a power cut.
    virtual void flush() = 0;

    /// A real table of the database, found without regard to case. The name may be any text.
    virtual std::optional<Table> describe(std::string_view table) = 0;

    virtual bool isServer() const = 0;
};

/// Where a database is and how to log in to it.
struct DatabaseAddress {
    /// A file name, an ODBC data source, a ".dsn" file or a whole string beginning "ODBC;".
    std::string name;
    std::string user;     ///< for a data source or a ".dsn" file
    std::string password; ///< likewise
    std::string connect;  ///< further ODBC attributes, if any
};

/// Begins "ODBC;", ends ".dsn" or holds no point at all.
bool EConnessioneOdbc(std::string_view nome);
/// Holds a point and does not begin "ODBC;". A ".dsn" file is both.
bool EFileDb(std::string_view nome);

/// The "ODBC;" string that opens the address.
std::string odbcConnectString(const DatabaseAddress& address);

/// The text with the value of every password attribute hidden.
std::string maskPasswords(std::string_view text);

/// Opens the database with the driver that its name asks for. A file is never created. The server
/// behind ODBC is PostgreSQL, reached through its Unicode driver.
std::unique_ptr<Connection> openConnection(const DatabaseAddress& address);

/// Tries to mend a damaged database file; true once it opens and passes its checks.
bool RiparaDatabase(const std::string& nome);

} // namespace vatrel
