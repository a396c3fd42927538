#include "desktop/guarded.h"

namespace vatrel {

bool guarded(UserInterface& user, const std::function<void()>& handler) noexcept {
    try {
        handler();
        return true;
    } catch (...) {
        bestEffort([&] { user.MsgErrore(Error::current()); });
        return false;
    }
}

void bestEffort(const std::function<void()>& step) noexcept {
    try {
        step();
    } catch (...) {
        return;
    }
}

} // namespace vatrel
