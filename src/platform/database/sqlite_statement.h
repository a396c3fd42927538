#pragma once

#include "platform/database/recordset.h"
#include "platform/database/table.h"
#include "platform/error.h"
#include "platform/value.h"

#include <sqlite3.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vatrel {

/// The last failure on the connection, under the number that callers know.
Error sqliteError(sqlite3* db);

/// One prepared statement. Between calls it holds no lock.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);

    TabrixRecordset query(std::span<const Value> parameters);
    int execute(std::span<const Value> parameters);

private:
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };

    void bind(std::span<const Value> parameters);
    bool step();
    void describeFields();
    Record readRow() const;

    sqlite3* db_;
    std::unique_ptr<sqlite3_stmt, Finalize> handle_;
    std::vector<std::string> dateTexts_; ///< by parameter; SQLite reads them while it runs
    std::shared_ptr<const FieldNames> names_;
    std::vector<ColumnType> types_;
    int describedVersion_ = -1;
};

} // namespace vatrel
