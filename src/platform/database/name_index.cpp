#include "platform/database/name_index.h"

#include "platform/text.h"

#include <cstring>
#include <utility>

namespace vatrel {
namespace {

/// Mixes as many bytes from each end of the name as Word holds. A small letter, accented or not,
/// differs from its capital only in the bit 0x20, which is set throughout.
template <typename Word>
std::uint32_t hashOfEnds(std::string_view name) {
    constexpr std::uint64_t smallLetters = 0x2020'2020'2020'2020;
    constexpr std::uint64_t mixer = 0x9E37'79B9'7F4A'7C15;
    Word first = 0;
    Word last = 0;
    std::memcpy(&first, name.data(), sizeof first);
    std::memcpy(&last, name.data() + name.size() - sizeof last, sizeof last);
    std::uint64_t hash = ((first | smallLetters) + name.size()) * mixer ^ (last | smallLetters);
    hash ^= hash >> 32;
    return static_cast<std::uint32_t>(hash * mixer >> 32);
}

std::uint32_t hashOf(std::string_view name) {
    if (name.size() >= sizeof(std::uint64_t))
        return hashOfEnds<std::uint64_t>(name);
    if (name.size() >= sizeof(std::uint32_t))
        return hashOfEnds<std::uint32_t>(name);
    return name.empty() ? 0 : hashOfEnds<std::uint8_t>(name);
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
