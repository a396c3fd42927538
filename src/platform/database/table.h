#pragma once

#include "platform/database/name_index.h"
#include "platform/value.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vatrel {

enum class ColumnType { Integer, Real, Amount, Date, Timestamp, Text };

struct Column {
    std::string name; ///< as the catalogue spells it
    ColumnType type = ColumnType::Text;
    std::size_t maxLength = 0; ///< characters of a text; 0 is no limit
    int bits = 32;             ///< width of an integer

    /// The value as this column stores it. An empty text for a date or a number is NULL; a value of
    /// the wrong type, a text too long or a number that would not read back exactly raises.
    Value convert(const Value& value) const;
};

/// A table as the database's catalogue describes it.
class Table {
public:
    Table(std::string name, std::vector<Column> columns, std::vector<std::size_t> primaryKey);

    const std::string& name() const { return name_; }
    const std::vector<Column>& columns() const { return columns_; }
    /// Indexes into columns(), in the key's order; empty for a table without a primary key.
    const std::vector<std::size_t>& primaryKey() const { return primaryKey_; }

    /// The index of a column, found without regard to case.
    std::optional<std::size_t> find(std::string_view column) const;

private:
    std::string name_;
    std::vector<Column> columns_;
    std::vector<std::size_t> primaryKey_;
    NameIndex index_;
};

/// Indexes into a table's columns. It is a string so that it hashes and short lists need no memory.
using ColumnList = std::u16string;

/// A name from the catalogue as it must stand in a statement.
std::string quoteName(std::string_view name);

} // namespace vatrel
