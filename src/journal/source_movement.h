#pragma once

#include "journal/causal.h"
#include "journal/movement_tables.h"
#include "platform/database/recordset.h"

#include <vector>

namespace vatrel::journal {

/// A movement that a transfer has claimed, read under the lock of its header.
struct MovimentoDaTrasferire {
    ChiaveMovimento chiave;
    Record testata;
    /// At least one; each has the RevCharge of its VAT code and what the chart says of its account
    /// (see LeggiRigheDelMovimento).
    TabrixRecordset righe;
    TabrixRecordset righeIva;
    Causale causale;
};

/// The movements that move together, in one transaction.
using Insieme = std::vector<const MovimentoDaTrasferire*>;

/// A movement of such a set.
struct MovimentoNellInsieme {
    const MovimentoDaTrasferire& movimento;
    const Insieme& insieme; ///< itself included
};

} // namespace vatrel::journal
