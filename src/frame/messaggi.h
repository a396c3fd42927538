#pragma once

#include "formkit/form_kit.h"
#include "platform/error.h"

#include <string_view>

namespace vatrel {

/// Has the menu show an error, since the program may be gone before the user has read it. Without
/// a menu the program shows it itself. The connection window is closed.
void SegnalaErrore(FormKit& kit, const Error& errore, std::string_view prima = {},
                   std::string_view dopo = {});

} // namespace vatrel
