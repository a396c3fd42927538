#pragma once

#include "context/context.h"
#include "platform/riferimento.h"

#include <optional>
#include <string>

namespace vatrel {

struct RichiestaProtocollo {
    Date ptDataReg; ///< its calendar year chooses the register; also the date proposed
    std::string psTipoReg;
    std::string psPreProt;
    std::string psSegnoPrinc;
    /// For a register that has to be created; without it, that gets nothing but its key.
    std::optional<std::string> psTrasportatori;
};

struct ProtocolloAssegnato {
    RifProtocollo protocollo;
    bool registroNuovo = false;
};

/// Draws the next protocol number of a VAT register. Call it inside the transaction that stores the
/// document: the register is held until that ends, so no number is given twice or left unused.
///
/// Protocol dates never go back, so the date is the counter's last when that is later. There is no
/// number for a document that is neither invoice nor credit note where the two are numbered apart.
std::optional<ProtocolloAssegnato> NumProtDaTab(Context& context,
                                                const RichiestaProtocollo& richiesta);

} // namespace vatrel
