#pragma once

#include "platform/database/name_index.h"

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
        index_.add(name, names_.size());
        if (!table.empty())
            index_.add(table + "." + name, names_.size());
        names_.push_back(name);
    }

    std::size_t size() const { return names_.size(); }
    const std::string& name(std::size_t position) const { return names_.at(position); }
    std::optional<std::size_t> find(std::string_view name) const { return index_.find(name); }

private:
    std::vector<std::string> names_;
    NameIndex index_;
};

} // namespace vatrel
