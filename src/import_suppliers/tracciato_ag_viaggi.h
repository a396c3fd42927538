#pragma once

#include "import/decodifiche.h"
#include "import/file_di_testo.h"
#include "import_suppliers/conti.h"
#include "platform/riferimento.h"

#include <optional>
#include <string>
#include <string_view>

// The layout of the travel agency's file (see docs/FILE_FORMATS.md): its lines as typed records.

namespace vatrel::agenzia {

/// Consecutive lines with the same number make one registration.
int Gruppo(const Campi& campi);

/// None when the field holds no date.
std::optional<Date> DataRegistrazione(const Campi& campi);

/// All but the last have VAT.
enum class Classe { Vendite, Acquisti, Corrispettivi, Altro };

/// What the first line of a registration says of all of it.
struct TestataLetta {
    Causale causale;
    Classe classe = Classe::Altro;
    RifDocumento documento;
    RifProtocollo protocollo; ///< of a purchase only the prefix: its number is still to be drawn

    bool ConIva() const { return classe != Classe::Altro; }
};

TestataLetta LeggiTestata(const Campi& campi, Decodifiche& decodifiche);

struct IvaLetta {
    std::string Iva;
    Currency imposta;
};

struct RigaLetta {
    CodiceConto conto;
    Anagrafica anagrafica;
    std::string_view DareAvere;
    Currency importo;
    std::string DescrAgg;
    std::optional<CodiceConto> contoIva; ///< in place of the causal's
    std::optional<IvaLetta> iva;
};

/// The VAT fields are read only where they count. The amounts are in the company's currency.
RigaLetta LeggiDettaglio(const Context& context, const Campi& campi, bool conIva);

} // namespace vatrel::agenzia
