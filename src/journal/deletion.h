#pragma once

#include "context/context.h"
#include "journal/movement_tables.h"

#include <string>

namespace vatrel {

struct RichiestaCancellazione {
    Archivio psArchivio = Archivio::PrimaNota;
    ChiaveMovimento movimento;
    bool pbCancellaTestata = true;
};

/// Deletes a movement and, if it is in the journal, takes its amounts back out of the balances.
/// All of it or nothing, in a transaction that nests in the caller's; a failure raises. A movement
/// that is not there is no error.
void CancellaMovPn(Context& context, const RichiestaCancellazione& richiesta);

/// Deletes whatever rows one of a family's tables holds for the movement.
void CancellaRigheMov(Context& context, const std::string& psTabella, ChiaveMovimento movimento);

} // namespace vatrel
