#pragma once

#include "context/context.h"
#include "journal/movement_fields.h"
#include "platform/currency.h"

#include <optional>
#include <string>
#include <string_view>

// The rows of the work archive, as far as every import writes them alike. Each import adds its own
// fields and stores the row.

namespace vatrel {

/// An amount in the document's currency and in the company's.
struct Importo {
    Currency mon;
    Currency conto;
};

/// Of a document in the company's own currency.
constexpr Importo InMonetaDitta(Currency importo) {
    return {importo, importo};
}

/// The field and its twin ending in "Mon".
void ScriviImporto(PendingRow& riga, std::string_view campo, Importo importo);
Importo LeggiImporto(const Record& riga, std::string_view campo);

/// Stores a new row; false when its key is taken.
bool SalvaSeNuovo(PendingRow& riga);

/// "D" for a debit and "A" for anything else, which is how the files' sides are read.
const char* Lato(std::string_view segno);

/// The number to propose for the year's next registration. Ask for it first of all in the
/// registration's transaction: desks that import at once then take turns, and cannot deadlock over
/// the registers and accounts that they write afterwards.
ChiaveMovimento ProssimaRegistrazione(Context& context, int anno);

struct Testata {
    ChiaveMovimento chiave;
    Date DataReg;
    std::string Causale;
    std::string InValuta;
    std::optional<std::string> Moneta; ///< by default the company's
    double Cambio = 1;
};

PendingRow NuovaTestata(Context& context, const Testata& testata);

/// Stores a header, under the year's next number if its own is taken, and gives its key.
ChiaveMovimento SalvaTestata(Context& context, PendingRow& testata);

struct Dettaglio {
    ChiaveMovimento chiave;
    int RigReg = 0;
    Partita partita;
    std::string_view DareAvere;
    Importo importo;
    double Cambio = 1;
};

/// Its VAT amounts start at 0.
PendingRow NuovoDettaglio(Context& context, const Dettaglio& dettaglio);

/// What a row of MovPnIvaFatt says of its VAT code. ND is the part that cannot be deducted.
struct ImportiIva {
    std::string Iva;
    Importo imponibile;
    Importo imposta;
    Importo imponibileND;
    Importo impostaND;
    Currency ImpVentilazione;
};

} // namespace vatrel
