#include "services/error_log.h"

#include "platform/value.h"

namespace vatrel {
namespace {

/// A box of more would not fit on the screen.
constexpr int entriesKept = 30;
constexpr std::string_view overflow = "..............";

} // namespace

void ErrorLog::add(int number, std::string_view message) {
    keep(concat("Errore n°", number, " : ", message));
}

void ErrorLog::keep(std::string_view entry) {
    if (count_ < entriesKept) {
        text_ += entry;
        ends_.push_back(text_.size());
    } else if (count_ == entriesKept) {
        text_ += overflow;
    }
    ++count_;
}

void ErrorLog::append(const ErrorLog& other) {
    // Read before anything is added, for the other log may be this one.
    const std::size_t kept = other.ends_.size();
    const int counted = other.count_ - static_cast<int>(kept);
    std::size_t start = 0;
    for (std::size_t entry = 0; entry < kept; ++entry) {
        const std::size_t end = other.ends_[entry];
        keep(other.text_.substr(start, end - start));
        start = end;
    }
    // Those that the other log only counted lie past the first 30 here too.
    if (counted > 0 && count_ <= entriesKept && count_ + counted > entriesKept)
        text_ += overflow;
    count_ += counted;
}

} // namespace vatrel
