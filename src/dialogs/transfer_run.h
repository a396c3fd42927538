#pragma once

#include "context/context.h"
#include "platform/date.h"

namespace vatrel {

struct RichiestaAggiornaMov {
    Date finoAData; ///< the last registration date to transfer
    bool mantieniNumero = false;
};

/// Transfers the work archive into the journal an invoice at a time, in one transaction each, with
/// every movement of the invoice under its lock; a movement of no invoice goes alone. What keeps a
/// movement back keeps the others of its invoice with it, and the closing box names them all
/// under what stays in the work archive, with the invoices that another desk is posting.
///
/// The run ends at a movement that the user leaves in use, and at an operating error, which keeps
/// its own number: the invoice at which it stopped is undone and its locks released, and the box
/// says where it stopped and names each movement left behind.
///
/// It drives the progress window and the hourglass, shows all its own messages and never raises.
void AggiornaMov(Context& context, const RichiestaAggiornaMov& richiesta);

} // namespace vatrel
