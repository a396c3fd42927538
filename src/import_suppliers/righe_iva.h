#pragma once

#include "context/context.h"
#include "import/righe_lavoro.h"

#include <string>
#include <vector>

namespace vatrel {

struct RichiestaRigheIva {
    ChiaveMovimento chiave;
    bool pbNotaCredito = false; ///< a credit note lowers the register: its amounts are negated
    std::string psTipoCausale;
    Date ptDataReg;
    Partita partita; ///< the customer or the supplier, which every VAT row carries
    std::vector<ImportiIva> riepilogo;
    bool ventila = false; ///< a rebuilt row gets its ventilation amount
};

/// Writes the VAT rows of a registration whose detail rows are stored. In a year of general
/// accounting they are those of the summary. In any other year, and for receipts, each detail row
/// after the first that has a VAT code gives one of its own.
void CreaRigaIva(Context& context, const RichiestaRigheIva& richiesta);

} // namespace vatrel
