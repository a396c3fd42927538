#include "services/error_log.h"

#include "platform/value.h"

namespace vatrel {
namespace {

/// A box of more would not fit on the screen.
constexpr int entriesKept = 30;

} // namespace

void ErrorLog::add(int number, std::string_view message) {
    if (count_ < entriesKept)
        text_ += concat("Errore n°", number, " : ", message);
    else if (count_ == entriesKept)
        text_ += "..............";
    ++count_;
}

void ErrorLog::append(const ErrorLog& other) {
    if (count_ < entriesKept)
        text_ += other.text_;
    count_ += other.count_;
}

} // namespace vatrel
