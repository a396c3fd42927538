#pragma once

#include "context/context.h"

namespace vatrel::posting {

/// What a run does with each invoice.
struct Modo {
    bool movimenti = false;     ///< build its movements in the work archive
    bool trasferimento = false; ///< move the work archive into the journal
    bool scadenze = false;      ///< write its due dates now; otherwise they are the transfer's

    bool cigCupDaFe = false;     ///< the electronic invoice's CIG and CUP hold over the header's
    bool copiaOrigInDoc = false; ///< a variation note is booked under the document it corrects

    bool soloScadenze() const { return scadenze && !movimenti; }
};

/// "Fat.ContFatt" is "N" for no movements, "D" for the journal at once, and anything else for the
/// work archive. "Fat.FattCreaScad" counts only with "N" and "A".
Modo LeggiModo(const Context& context);

} // namespace vatrel::posting
