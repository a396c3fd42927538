#pragma once

#include "context/context.h"
#include "posting/documento.h"
#include "posting/tabelle.h"

namespace vatrel::posting {

/// When an invoice's VAT falls due.
struct RegimeIva {
    int periodo = 0; ///< the month that it is settled in; 0 is that of the document
    int anno = 0;
    bool perCassa = false; ///< not before the customer has paid
};

RegimeIva DecidiRegimeIva(Context& context, Tabelle& tabelle, const Documento& documento);

} // namespace vatrel::posting
