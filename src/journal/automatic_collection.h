#pragma once

#include "context/context.h"
#include "platform/codice_conto.h"

#include <optional>
#include <string>

// An invoice whose payment kind collects it at once has its collection booked with it, and then no
// due dates. Both the posting and the transfer ask here, so that they never disagree.

namespace vatrel {

/// What a payment kind says of collecting an invoice at once.
struct PagTipoIncasso {
    bool RegIncAut = false;
    CodiceConto conto;   ///< its own collection account; the company's when empty
    std::string causale; ///< its own causal; the company's when empty
};

/// Where the collection is booked.
struct RegistrazioneIncasso {
    CodiceConto conto;
    std::string causale;
};

/// None when the kind does not collect at once, or when there is no account or no causal to book
/// the collection with. Nothing books it then, and the customer owes the invoice as any other.
std::optional<RegistrazioneIncasso> IncassoAutomatico(const Context& context,
                                                      const PagTipoIncasso& pagTipo);

} // namespace vatrel
