#pragma once

#include "context/context.h"
#include "journal/amount_due.h"
#include "journal/due_dates.h"
#include "journal/source_movement.h"
#include "journal/transfer.h"
#include "platform/currency.h"

namespace vatrel::journal {

/// What other movements take off the amount due, in the currency of the due dates: the gifts,
/// advance, allowance and withholding tax of an invoice, the withholding tax of any other document.
Currency CalcolaDetrazioni(Context& context, const RichiestaTrasferimento& richiesta,
                           const MovimentoNellInsieme& movimento, const Dovuto& dovuto,
                           const ValutaScadenze& valuta);

} // namespace vatrel::journal
