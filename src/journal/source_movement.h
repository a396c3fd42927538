#pragma once

#include "journal/causal.h"
#include "journal/movement_tables.h"
#include "platform/database/recordset.h"

namespace vatrel::journal {

/// A movement that a transfer has claimed, read under the lock of its header.
struct MovimentoDaTrasferire {
    ChiaveMovimento chiave;
    Record testata;
    TabrixRecordset righe; ///< at least one; each has the RevCharge of its VAT code
    Causale causale;
};

} // namespace vatrel::journal
