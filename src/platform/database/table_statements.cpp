#include "platform/database/table_statements.h"

#include "platform/text.h"

#include <utility>

namespace vatrel {

TableStatements::TableStatements(Table table, bool onServer) : table_{std::move(table)} {
    std::vector<std::string> conditions;
    for (const std::size_t column : table_.primaryKey()) {
        const std::string& name = table_.columns()[column].name;
        qualifiedKey_.push_back(table_.name() + "." + name);
        conditions.push_back(quoteName(name) + " = ?");
    }
    whereKey_ = " WHERE " + join(conditions, " AND ");
    const std::string fromRow = "FROM " + quoteName(table_.name()) + whereKey_;
    // A transaction on a file already holds the write lock of the whole database.
    lock_ = "SELECT * " + fromRow + (onServer ? " FOR UPDATE" : "");
    remove_ = "DELETE " + fromRow;
}

std::size_t TableStatements::column(std::string_view name) const {
    if (const auto column = table_.find(name))
        return *column;
    throw Error{errors::unknownField, concat("Campo non trovato: ", table_.name(), ".", name)};
}

Value TableStatements::convert(std::size_t column, const Value& value) const {
    const Column& target = table_.columns()[column];
    try {
        return target.convert(value);
    } catch (const Error& error) {
        throw Error{error.number(),
                    concat("Campo ", table_.name(), ".", target.name, ": ", error.description())};
    }
}

std::vector<Value> TableStatements::key(std::span<const Value> values) const {
    const std::vector<std::size_t>& columns = table_.primaryKey();
    if (columns.empty())
        throw Error{errors::invalidCall,
                    concat("La tabella ", table_.name(), " non ha una chiave primaria")};
    if (values.size() != columns.size())
        throw Error{errors::invalidCall, concat("La chiave della tabella ", table_.name(), " ha ",
                                                columns.size(), " campi, non ", values.size())};
    std::vector<Value> key;
    key.reserve(columns.size());
    for (std::size_t part = 0; part < columns.size(); ++part)
        key.push_back(convert(columns[part], values[part]));
    return key;
}

std::vector<Value> TableStatements::key(const Record& row) const {
    std::vector<Value> values;
    values.reserve(qualifiedKey_.size());
    for (const std::size_t column : table_.primaryKey()) {
        // In a join the bare name may be another table's.
        const Value* own = row.findField(qualifiedKey_[values.size()]);
        values.push_back(own ? *own : row.ValoreCampo(table_.columns()[column].name));
    }
    return key(values);
}

Error TableStatements::rowGoneError(std::span<const Value> key) const {
    std::vector<std::string> parts;
    for (const Value& part : key)
        parts.push_back(part.text());
    return Error{errors::rowGone,
                 concat("Record eliminato: ", table_.name(), " (", join(parts, ", "), ")")};
}

const std::string& TableStatements::insert(const ColumnList& columns) {
    return inserts_.get(columns, [&] {
        const std::string into = "INSERT INTO " + quoteName(table_.name());
        if (columns.empty())
            return into + " DEFAULT VALUES";
        const std::vector<std::string> marks(columns.size(), "?");
        return concat(into, " (", join(quotedNames(columns), ", "), ") VALUES (", join(marks, ", "),
                      ")");
    });
}

const std::string& TableStatements::insertUnlessTaken(const ColumnList& columns) {
    return insertsUnlessTaken_.get(columns,
                                   [&] { return insert(columns) + " ON CONFLICT DO NOTHING"; });
}

const std::string& TableStatements::update(const ColumnList& columns) {
    return updates_.get(columns, [&] {
        return concat("UPDATE ", quoteName(table_.name()), " SET ",
                      join(quotedNames(columns), " = ?, "), " = ?", whereKey_);
    });
}

std::vector<std::string> TableStatements::quotedNames(const ColumnList& columns) const {
    std::vector<std::string> names;
    for (const std::size_t column : columns)
        names.push_back(quoteName(table_.columns()[column].name));
    return names;
}

} // namespace vatrel
