#pragma once

#include "context/context.h"
#include "journal/posting_settings.h"

namespace vatrel::posting {

/// The company's posting mode, with the choices of the user who runs it.
struct Modo : ModoContabilizzazione {
    bool cigCupDaFe = false;     ///< the electronic invoice's CIG and CUP hold over the header's
    bool copiaOrigInDoc = false; ///< a variation note is booked under the document it corrects
};

Modo LeggiModo(const Context& context);

} // namespace vatrel::posting
