#pragma once

#include "context/context.h"
#include "footer/piede.h"
#include "platform/currency.h"
#include "services/currencies.h"

namespace vatrel {

struct PiedeInMonetaConto {
    Piede pgPiede;
    /// By how much the taxable amounts of the VAT lines exceed those of their accounts, each having
    /// been rounded by itself.
    Currency pdDiffCambi;
};

/// A document's footer in the company's currency; the footer as it is, when that is its currency.
///
/// Only what the posting books is converted. In the result odTotImponibile takes in the exempt
/// lines too, and there are no charges on the instalments.
PiedeInMonetaConto ConvertiPiedeInMonetaConto(Context& context, const Piede& pgPiedeVal,
                                              const CambioValuta& valuta);

} // namespace vatrel
