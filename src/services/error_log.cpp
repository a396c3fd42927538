#include "services/error_log.h"

#include "platform/value.h"

namespace vatrel {

void ErrorLog::add(int number, std::string_view message) {
    constexpr int entriesKept = 30;
    if (count_ < entriesKept)
        text_ += concat("Errore n°", number, " : ", message);
    else if (count_ == entriesKept)
        text_ += "..............";
    ++count_;
}

} // namespace vatrel
