#pragma once

#include "context/context.h"
#include "platform/currency.h"

#include <optional>
#include <string>
#include <string_view>

// Every amount is carried in Lire and in Euro besides the currency of its document.

namespace vatrel {

/// A row of Monete; the defaults stand for a code that has none.
struct DatiMoneta {
    int NumDec = 2;
    int NumDecGest = 2;
    std::string Operatore = "/";
    std::string Cee = "N";
};

DatiMoneta LeggiMoneta(Context& context, std::string_view codice);

/// The books are kept in Lire. Any other company currency counts as Euro.
bool ContabilitaInLire(const Context& context);

/// A currency with its rate. With the operator "/" an amount divided by the rate is in Euro; with
/// any other it is multiplied. The Lira and the Euro ignore both: theirs are the company's.
struct CambioValuta {
    std::optional<std::string> moneta; ///< by default the company's
    std::optional<double> cambio;
    std::optional<std::string> operatore; ///< by default that of the Lira
};

/// A document's amount in the company's currency, rounded to its decimals if it had to be
/// converted.
Currency ConvertiInMonetaConto(Context& context, Currency importo, const CambioValuta& valuta);

/// How one converted amount is rounded.
struct ArrotValuta {
    bool arrotonda = true;
    std::optional<int> decimali; ///< by default those of the Lira for Lire, else those of the Euro
    bool fasce = false;          ///< by the currency's bands instead
};

enum class ModoConversione {
    DaDocumento,        ///< the amount is in the document's currency
    DaDocumentoViaLire, ///< likewise, but recalculating a foreign amount goes through its Lire
    DaContoInLire,      ///< the amount is in Lire and is wanted in the document's currency
    DaContoInEuro,      ///< likewise from Euro
};

struct OpzioniConversione {
    ModoConversione modo = ModoConversione::DaDocumento;
    ArrotValuta lire;
    ArrotValuta euro;
    ArrotValuta moneta; ///< only out of the accounting currency, and never by bands
    /// Derive the second of Lire and Euro from the first once that is rounded.
    bool piRicalcola = false;
};

struct ImportiConvertiti {
    double lire = 0;
    double euro = 0;
    double moneta = 0; ///< in the document's currency
};

/// An amount already in Lire or in Euro passes to its own member unrounded.
ImportiConvertiti ConvertiValuta(Context& context, double importo, const CambioValuta& valuta,
                                 const OpzioniConversione& opzioni = {});

/// From the currency into Euro. A rate of 0 that would divide leaves the amount as it is.
double ConvertiInEuro(Context& context, double importo, const CambioValuta& valuta,
                      const ArrotValuta& arrot = {});
/// From Euro into the currency, Lire or any other.
double ConvertiInLire(Context& context, double importo, const CambioValuta& valuta,
                      const ArrotValuta& arrot = {});

enum class TipoFasce { Lire, Euro };

/// Rounds by the band of ArrotLire or ArrotEuro that the amount falls in; without bands, to the
/// currency's decimals. Each table is read once.
double ArrotondaValuta(Context& context, double importo, TipoFasce tipo);

} // namespace vatrel
