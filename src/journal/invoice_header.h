#pragma once

#include "context/context.h"
#include "journal/movement_tables.h"
#include "platform/riferimento.h"
#include "services/locks.h"

#include <compare>
#include <optional>
#include <string>

// A row of FatTest, as the posting, the transfer and the reversal all know it.

namespace vatrel {

namespace StatoFattura {
inline constexpr const char* daContabilizzare = "S";
inline constexpr const char* contabilizzata = "C";
} // namespace StatoFattura

/// Anno and NumRif of an invoice, which each of its movements carries as AnnoFat and NumRifFat.
struct ChiaveFattura {
    int anno = 0;
    int numRif = 0; ///< 0 on a movement that comes from no invoice

    /// "rif.2026/17".
    std::string testo() const;

    friend auto operator<=>(const ChiaveFattura&, const ChiaveFattura&) = default;
};

ChiaveFattura LeggiChiaveFattura(const Record& fattura);

/// The invoice's own prefix, number and date, which are its protocol.
RifProtocollo ProtocolloDiFattura(const Record& fattura);

/// As messages name it: "15/03/2026 rif.2026/17".
std::string NomeFattura(std::optional<Date> data, ChiaveFattura fattura);

ChiaveLock LockDi(ChiaveFattura fattura);

/// The movement is all zeros unless the posting itself has gone as far as the journal.
void SegnaContabilizzata(Context& context, ChiaveFattura fattura, ChiaveMovimento movimento);
void SegnaDaContabilizzare(Context& context, ChiaveFattura fattura);

} // namespace vatrel
