#pragma once

#include "services/locks.h"

#include <compare>
#include <string>

// A movement is a header, its detail rows and its VAT rows under one Anno and NumReg. Three
// families of tables hold movements, all with the same layout.

namespace vatrel {

enum class Archivio : char {
    PrimaNota = 'N', ///< the journal: the only family that the balances count
    Lavoro = 'A',    ///< the work archive, where posting and imports leave their movements
    Fittizio = 'F',
};

struct TabelleMovimenti {
    std::string testate;
    std::string dettagli;
    std::string iva;
};

const TabelleMovimenti& TabelleDi(Archivio archivio);

/// The sides of a detail row. Any side but the debit counts as a credit.
namespace DareAvere {
inline constexpr const char* dare = "D";
inline constexpr const char* avere = "A";
} // namespace DareAvere

struct ChiaveMovimento {
    int anno = 0;
    int numReg = 0;

    friend auto operator<=>(const ChiaveMovimento&, const ChiaveMovimento&) = default;
};

/// Of a movement of the work archive or of the journal.
ChiaveLock LockDi(Archivio archivio, ChiaveMovimento movimento);

/// A movement's number as Scadenze.NumReg holds it: negative while it is in the work archive.
constexpr int NumRegScadenze(Archivio archivio, int numReg) {
    return archivio == Archivio::Lavoro ? -numReg : numReg;
}

} // namespace vatrel
