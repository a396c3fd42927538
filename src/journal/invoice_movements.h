#pragma once

#include "context/context.h"
#include "journal/invoice_header.h"
#include "journal/movement_tables.h"
#include "platform/riferimento.h"

#include <string>
#include <vector>

namespace vatrel {

struct MovimentoDiFattura {
    Archivio archivio = Archivio::Lavoro;
    ChiaveMovimento chiave;
    std::string causale;
    RifProtocollo protocollo;
    bool stampato = false; ///< it is in the printed journal book or VAT register
};

/// The movements that an invoice's posting left: those of the journal, then those of the work
/// archive, each in the order of their numbers. One that is being transferred is found once.
std::vector<MovimentoDiFattura> MovimentiDiFattura(Context& context, ChiaveFattura fattura);

} // namespace vatrel
