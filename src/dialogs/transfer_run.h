#pragma once

#include "context/context.h"
#include "platform/date.h"

namespace vatrel {

struct RichiestaAggiornaMov {
    Date finoAData; ///< the last registration date to transfer
    bool mantieniNumero = false;
};

/// Transfers the work archive into the journal, one movement at a time and each under its lock.
/// After a movement has failed, the others of the same invoice stay with it.
///
/// It drives the progress window and the hourglass, shows all its own messages and never raises.
void AggiornaMov(Context& context, const RichiestaAggiornaMov& richiesta);

} // namespace vatrel
