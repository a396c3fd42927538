#pragma once

#include "platform/database/bounded_cache.h"
#include "platform/database/recordset.h"
#include "platform/database/table.h"
#include "platform/error.h"
#include "platform/value.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vatrel {

/// The statements that add, change, lock and delete single rows of one table, and the values that
/// go with them. Each text is put together once.
class TableStatements {
public:
    TableStatements(Table table, bool onServer);

    const Table& table() const { return table_; }

    /// A column that the table does not have raises errors::unknownField.
    std::size_t column(std::string_view name) const;
    /// Column::convert, with the table and the field named in its errors.
    Value convert(std::size_t column, const Value& value) const;

    /// The parameters that pick one row.
    std::vector<Value> key(std::span<const Value> values) const;
    std::vector<Value> key(const Record& row) const;
    Error rowGoneError(std::span<const Value> key) const;

    /// Parameters: the values of the columns.
    const std::string& insert(const ColumnList& columns);
    /// The same, adding nothing where a unique key already holds the values.
    const std::string& insertUnlessTaken(const ColumnList& columns);
    /// Parameters: the values of the columns, then the key.
    const std::string& update(const ColumnList& columns);
    /// Parameters: the key.
    const std::string& lock() const { return lock_; }
    const std::string& remove() const { return remove_; }

private:
    std::vector<std::string> quotedNames(const ColumnList& columns) const;

    Table table_;
    std::vector<std::string> qualifiedKey_; ///< "Table.Field" for each field of the key
    std::string whereKey_;
    std::string lock_;
    std::string remove_;
    BoundedCache<std::string, ColumnList::value_type> inserts_;
    BoundedCache<std::string, ColumnList::value_type> insertsUnlessTaken_;
    BoundedCache<std::string, ColumnList::value_type> updates_;
};

} // namespace vatrel
