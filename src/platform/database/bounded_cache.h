#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace vatrel {

/// Keeps what is costly to make, under a string key. A run works with far fewer entries than the
/// limit; should input from outside ever fill it, it starts afresh.
template <typename T, typename Character = char>
class BoundedCache {
public:
    using Key = std::basic_string_view<Character>;

    /// The entry, made now if it is not there. It lasts until the next call.
    template <typename Make>
    T& get(Key key, const Make& make) {
        if (const auto found = entries_.find(key); found != entries_.end())
            return found->second;
        if (entries_.size() >= limit)
            clear();
        return entries_.emplace(key, make()).first->second;
    }

    void forget(Key key) { entries_.erase(std::basic_string<Character>{key}); }
    void clear() { entries_.clear(); }

private:
    static constexpr std::size_t limit = 400;

    /// A statement may run to a thousand bytes; its length and its start nearly always tell it.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(Key key) const {
            return std::hash<Key>{}(key.substr(0, 48)) + key.size();
        }
    };

    std::unordered_map<std::basic_string<Character>, T, Hash, std::equal_to<>> entries_;
};

} // namespace vatrel
