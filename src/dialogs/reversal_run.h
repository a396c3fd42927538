#pragma once

#include "context/context.h"
#include "platform/date.h"

#include <optional>
#include <string>

namespace vatrel {

/// Which posted invoices to take back. The bounds are included; an empty one is no bound.
struct SelezioneFatture {
    Date daData;
    Date aData;
    std::string fattDocumento; ///< empty for every type of document
    std::optional<int> daNumero;
    std::optional<int> aNumero;
};

/// Returns posted invoices to the not-posted state, and deletes their movements and due dates.
class scDeContabFat {
public:
    explicit scDeContabFat(Context& context) : context_{context} {}

    /// Says how many invoices are selected and asks whether to go on; false when the user declines,
    /// or there is none. All of one invoice is undone together or not at all.
    ///
    /// It drives the progress window and the hourglass, shows all its own messages and never
    /// raises.
    bool LanciaDeContab(const SelezioneFatture& selezione);

private:
    Context& context_;
};

} // namespace vatrel
