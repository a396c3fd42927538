#pragma once

#include "platform/database/name_index.h"
#include "platform/error.h"
#include "platform/value.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vatrel {

/// The names of a result's fields. A driver builds them once for each prepared statement.
class FieldNames {
public:
    /// The next field; a computed one has no table.
    void add(const std::string& table, const std::string& name) {
        index_.add(name, size_);
        if (!table.empty())
            index_.add(table + "." + name, size_);
        shown_.push_back(table.empty() ? name : table + "." + name);
        ++size_;
    }

    /// "Table.Field", or the bare name of a computed one: how an error names the field.
    const std::string& shown(std::size_t field) const { return shown_.at(field); }

    std::size_t size() const { return size_; }
    std::optional<std::size_t> find(std::string_view name) const { return index_.find(name); }

private:
    std::size_t size_ = 0;
    NameIndex index_;
    std::vector<std::string> shown_;
};

/// A value that a field holds against its type names the field: the whole row is read at once, and
/// the caller could not tell which of its fields the error came from.
template <typename Read>
Value readField(const FieldNames& names, std::size_t field, const Read& read) {
    try {
        return read();
    } catch (const Error& error) {
        if (!error.isUnreadableValue())
            throw;
        throw Error{error.number(), "Campo " + names.shown(field) + ": " + error.description(),
                    error.source()};
    }
}

} // namespace vatrel
