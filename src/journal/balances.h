#pragma once

#include "context/context.h"
#include "journal/causal.h"
#include "platform/date.h"

#include <optional>

// PdcProg holds, for each year and account, the opening balance and the totals of the journal's
// debits and credits. Call these inside the transaction that stores or deletes the rows.

namespace vatrel::journal {

/// Adds the detail rows of a movement to the balances of their accounts. A balance is made when
/// its account is first used.
void AggiungiAiProgressivi(Context& context, const Causale& causale, const TabrixRecordset& righe,
                           std::optional<Date> dataReg);

/// Takes them out again. An account without a balance is passed over.
void TogliDaiProgressivi(Context& context, const Causale& causale, const TabrixRecordset& righe);

} // namespace vatrel::journal
