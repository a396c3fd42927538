#pragma once

#include "platform/database/name_index.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vatrel {

/// The names of a result's fields. A driver builds them once for each prepared statement.
class FieldNames {
public:
    /// The next field; a computed one has no table.
    void add(const std::string& table, const std::string& name) {
        index_.add(name, size_);
        if (!table.empty())
            index_.add(table + "." + name, size_);
        ++size_;
    }

    std::size_t size() const { return size_; }
    std::optional<std::size_t> find(std::string_view name) const { return index_.find(name); }

private:
    std::size_t size_ = 0;
    NameIndex index_;
};

} // namespace vatrel
