#pragma once

#include "context/context.h"
#include "dialogs/posted_invoice.h"
#include "journal/invoice_movements.h"

#include <vector>

namespace vatrel::dialogs {

/// Deletes the due dates of the invoice's customer under its protocol, but for those of another
/// document: credit notes may be numbered apart, and one of them then shares the protocol.
void CancellaScadenze(Context& context, const FatturaContabilizzata& fattura,
                      const std::vector<MovimentoDiFattura>& movimenti);

} // namespace vatrel::dialogs
