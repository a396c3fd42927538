#pragma once

#include "context/context.h"

#include <string>

// How the company posts its invoices. The transfer and the reversal have to know it too.

namespace vatrel {

/// What the posting does with each invoice.
struct ModoContabilizzazione {
    bool movimenti = false;     ///< build its movements in the work archive
    bool trasferimento = false; ///< move the work archive into the journal
    bool scadenze = false;      ///< write its due dates now; otherwise they are the transfer's

    bool soloScadenze() const { return scadenze && !movimenti; }
    /// The due dates name a movement of the work archive, until its transfer relinks them.
    bool scadenzeDaRicollegare() const { return scadenze && movimenti; }
};

/// "Fat.ContFatt" is "N" for no movements, "D" for the journal at once, and anything else for the
/// work archive. "Fat.FattCreaScad" counts only with "N" and "A".
ModoContabilizzazione LeggiModoContabilizzazione(const Context& context);

/// The company's causal for the document types that name none.
std::string CausaleComune(const Context& context, bool notaDiCredito, bool ivaSosp);

} // namespace vatrel
