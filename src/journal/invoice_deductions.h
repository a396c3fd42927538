#pragma once

#include "context/context.h"
#include "footer/piede.h"
#include "journal/causal.h"
#include "platform/codice_conto.h"

#include <functional>
#include <string>
#include <vector>

// What an invoice's further movements take off its customer. The posting books them from here, and
// the due dates, whoever writes them, take off the same totals.

namespace vatrel {

/// A withholding had to borrow from the customers' advances. Once set, these stay set.
struct AvvisiRitenuta {
    bool pbMancaCausRitAtt = false;
    bool pbMancaContoRitAtt = false;
};

/// A total of the footer that the customer does not pay, and the account that takes it.
struct VoceDetratta {
    CodiceConto conto;
    Currency Piede::*totale = nullptr;
};

/// One further movement: its causal, and the totals that it books.
struct DetrazioneDelCliente {
    std::string causale;
    std::vector<VoceDetratta> voci;
};

using LeggiCausaleFn = std::function<const Causale&(const std::string&)>;

struct RichiestaDetrazioni {
    const Piede& piede;  ///< in the company's currency, where each total must be above zero
    std::string causRit; ///< the invoice's causal names the withholding's
    LeggiCausaleFn causale;
};

/// The gifts, the advance, the allowance, and the withholding tax with a pension fund held back
/// from the payment, in that order. A total without its causal or its account is booked by nothing,
/// and the customer still owes it.
std::vector<DetrazioneDelCliente> DetrazioniDelCliente(const Context& context,
                                                       const RichiestaDetrazioni& richiesta,
                                                       AvvisiRitenuta& avvisi);

} // namespace vatrel
