#pragma once

#include "formkit/form.h"

#include <string>
#include <string_view>

// The two ends of a task form's load, which give all of them the same look and the same keys.

namespace vatrel {

/// Colours, loading window, the company's name in the caption, key preview and oiAbilRW.
void InizioCaricaForm(Form& form);

/// Window state, end of the loading window, screen ratio.
void FineCaricaForm(Form& form);

std::string CaptionDitta(const Context& context, std::string_view caption);

} // namespace vatrel
