#pragma once

#include "journal/invoice_header.h"
#include "platform/database/recordset.h"

namespace vatrel::dialogs {

/// A posted invoice, read under its lock.
struct FatturaContabilizzata {
    ChiaveFattura chiave;
    int annoContabile = 0;
    Record testata; ///< its row of FatTest, with the Segno, Causale and CausaleSosp of its type
};

} // namespace vatrel::dialogs
