#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vatrel {

/// The errors of a batch routine, kept to be shown once at its end. The text holds the first 30
/// and then a run of dots, so that it fits in a box; the count takes in all of them.
class ErrorLog {
public:
    /// Appends "Errore n°" number " : " message. A line end, if one is wanted, is the caller's.
    void add(int number, std::string_view message);
    /// Appends the other log's errors after these, as if each had been added here in its turn.
    void append(const ErrorLog& other);

    bool empty() const { return count_ == 0; }
    int count() const { return count_; }
    const std::string& text() const { return text_; }

private:
    void keep(std::string_view entry);

    int count_ = 0;
    std::string text_;
    std::vector<std::size_t> ends_; ///< where each entry kept in the text ends
};

} // namespace vatrel
