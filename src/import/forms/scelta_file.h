#pragma once

#include "formkit/form.h"

#include <optional>
#include <string>
#include <string_view>

namespace vatrel {

/// Has the user choose a text file, starting from the current one; none when the user cancels.
/// A read-only file is not accepted, nor one in a folder that cannot be written.
std::optional<std::string> ScegliFile(Form& form, std::string_view titolo,
                                      std::string_view attuale);

} // namespace vatrel
