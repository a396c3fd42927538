#pragma once

#include "platform/user_interface.h"

#include <functional>

namespace vatrel {

/// Runs the body of an event handler. No exception may pass through the event loop, so one that
/// gets this far is shown to the user and ends here. False when that happened.
bool guarded(UserInterface& user, const std::function<void()>& handler) noexcept;

/// Runs a step that the work can do without, such as reading a preference; it may fail in silence.
void bestEffort(const std::function<void()>& step) noexcept;

} // namespace vatrel
