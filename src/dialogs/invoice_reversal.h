#pragma once

#include "context/context.h"
#include "dialogs/posted_invoice.h"
#include "journal/reversal_check.h"
#include "services/error_log.h"
#include "services/locks.h"

#include <optional>

namespace vatrel::dialogs {

/// Locks the invoice's movements and, if its posting may be taken back, undoes all of it and
/// releases the invoice's lock in one transaction. A failure raises, and nothing has changed.
///
/// No value when the lock of a movement was not obtained: the user gave up, or the log says why.
std::optional<EsitoRipristino> RipristinaFattura(Context& context,
                                                 const FatturaContabilizzata& fattura, Lock& lock,
                                                 ErrorLog& erroriLock);

} // namespace vatrel::dialogs
