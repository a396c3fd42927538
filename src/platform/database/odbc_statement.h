#pragma once

#include "platform/database/odbc_handle.h"
#include "platform/database/recordset.h"
#include "platform/value.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vatrel {

/// The type under which a value is bound. NULL goes as a text, whose type the server works out
/// from where the parameter stands.
SQLSMALLINT sqlType(const Value& value);
/// Every value travels as a text in the server's own notation, which loses no digit.
std::string serverText(const Value& value);

/// One prepared statement. The server fixes the types of its parameters when it first runs, so it
/// serves only calls with the same cacheKey.
class OdbcStatement {
public:
    OdbcStatement(const OdbcHandle& connection, std::string_view sql);

    static std::string cacheKey(std::string_view sql, std::span<const Value> parameters);

    TabrixRecordset query(std::span<const Value> parameters);
    int execute(std::span<const Value> parameters);

private:
    void run(std::span<const Value> parameters);
    void describeFields();
    std::string fieldAttribute(SQLUSMALLINT field, SQLUSMALLINT attribute) const;
    std::optional<std::string> fieldText(SQLUSMALLINT field) const;
    bool fetch() const;
    Record readRow() const;

    std::string sql_;
    OdbcHandle handle_;
    std::shared_ptr<const FieldNames> names_;
    std::vector<SQLLEN> types_;
};

} // namespace vatrel
