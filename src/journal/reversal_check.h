#pragma once

#include "context/context.h"
#include "journal/invoice_movements.h"

#include <vector>

namespace vatrel {

enum class EsitoRipristino {
    Consentito = 0,
    ScadenzaPagata = 1,    ///< a due date is paid, or in a list given to the bank
    MovimentoStampato = 2, ///< this one is told first
};

struct VerificaRipristino {
    EsitoRipristino esito = EsitoRipristino::Consentito;
    std::vector<MovimentoDiFattura> movimenti;

    bool pbSenzaMov() const { return movimenti.empty(); }
    /// At least one movement is still in the work archive.
    bool pbInArchivio() const {
        return !movimenti.empty() && movimenti.back().archivio == Archivio::Lavoro;
    }
};

/// Whether an invoice's posting may be taken back, and where its movements are. It only reads; the
/// caller holds the invoice's lock. A failure raises.
VerificaRipristino VerificaRipristinoFattura(Context& context, ChiaveFattura fattura);

} // namespace vatrel
