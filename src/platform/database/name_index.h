#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vatrel {

/// Finds the position of a table or field by its name, without regard to case. Every field read or
/// written passes through here, so a search allocates nothing.
class NameIndex {
public:
    /// A name that is already there keeps its first position.
    void add(std::string name, std::size_t position);

    std::optional<std::size_t> find(std::string_view name) const;

private:
    struct Entry {
        std::string name;
        std::uint32_t hash;
        std::size_t position;
    };

    void link(std::size_t entry);

    std::vector<Entry> entries_;
    /// An open-addressed table, a power of two long and at most half full: entry number + 1, or 0.
    std::vector<std::uint32_t> slots_ = std::vector<std::uint32_t>(8);
};

} // namespace vatrel
