#include "platform/database/name_index.h"

#include "platform/text.h"

#include <utility>

namespace vatrel {
namespace {

/// Blind to case: capitals are folded, and accented letters are left out altogether.
std::uint32_t hashOf(std::string_view name) {
    std::uint32_t hash = 0;
    for (const char character : name) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte < 0x80)
            hash = hash * 33 + (byte | 0x20U);
    }
    return (hash * 0x9E3779B1U) >> 12;
}

} // namespace

void NameIndex::add(std::string name, std::size_t position) {
    if (find(name))
        return;
    const std::uint32_t hash = hashOf(name);
    entries_.push_back({std::move(name), hash, position});
    if (entries_.size() * 2 <= slots_.size()) {
        link(entries_.size() - 1);
        return;
    }
    slots_.assign(slots_.size() * 2, 0);
    for (std::size_t entry = 0; entry < entries_.size(); ++entry)
        link(entry);
}

void NameIndex::link(std::size_t entry) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = entries_[entry].hash & mask;
    while (slots_[slot] != 0)
        slot = (slot + 1) & mask;
    slots_[slot] = static_cast<std::uint32_t>(entry + 1);
}

std::optional<std::size_t> NameIndex::find(std::string_view name) const {
    if (entries_.empty())
        return std::nullopt;
    const std::uint32_t hash = hashOf(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
        const Entry& entry = entries_[slots_[slot] - 1];
        if (entry.hash == hash && (entry.name == name || sameText(entry.name, name)))
            return entry.position;
    }
    return std::nullopt;
}

} // namespace vatrel
