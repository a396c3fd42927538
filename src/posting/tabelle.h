#pragma once

#include "context/context.h"
#include "platform/codice_conto.h"
#include "platform/text.h"
#include "services/vat.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace vatrel::posting {

/// A row of Causali. A code that has none is a causal with no attributes.
struct Causale {
    std::string codice;
    std::string InValuta; ///< "S" books in the document's currency
    std::string SegnoPrinc;
    std::string CausRit;
    bool NotaVar = false;
    bool Trasportatori = false;
    CodiceConto contoIva;
    CodiceConto contoPartita;
    EsclusioniIvaPerCassa regime;

    bool inValuta() const { return IsSi(InValuta); }
};

/// The one row of "0_TersalTab".
struct DirittiCommissione {
    double percentuale = 0;
    std::string causale;
    CodiceConto contoConferimenti;
    CodiceConto contoDiritti;
};

/// The code tables that a run consults. Each row is read once, on first need.
class Tabelle {
public:
    explicit Tabelle(Context& context) : context_{context} {}

    const Causale& causale(const std::string& codice);

    /// The VAT settings of the activity that keeps the sales register with this prefix.
    const RiepilogoIva& riepilogoIva(int anno, const std::string& prefisso);

    /// Raises when the table has no row.
    const DirittiCommissione& dirittiCommissione();

private:
    Context& context_;
    std::map<std::string, Causale> causali_;
    std::map<std::pair<int, std::string>, RiepilogoIva> riepiloghi_;
    std::optional<DirittiCommissione> diritti_;
};

} // namespace vatrel::posting
