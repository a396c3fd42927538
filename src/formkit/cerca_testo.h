#pragma once

#include "formkit/form.h"

namespace vatrel {

/// Find and replace in the form's active text box, on a key pressed with Ctrl+Alt: F finds, S
/// replaces, PageDown and PageUp go on. With Shift too, F and S start from the end and the page
/// keys replace as they go. True when it took the key.
bool CercaESostituisci(Form& form, Tasto tasto);

} // namespace vatrel
