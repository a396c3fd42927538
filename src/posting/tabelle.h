#pragma once

#include "context/context.h"
#include "context/decodifica.h"
#include "journal/causal.h"
#include "platform/codice_conto.h"
#include "services/vat.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace vatrel::posting {

/// The one row of "0_TersalTab".
struct DirittiCommissione {
    double percentuale = 0;
    std::string causale;
    CodiceConto contoConferimenti;
    CodiceConto contoDiritti;
};

/// The code tables that a run consults. Each row is read once, on first need; a causal is, too,
/// when the run's transfer or due dates look it up.
class Tabelle {
public:
    explicit Tabelle(Context& context) : context_{context}, causaliDellaCorsa_{context} {}

    const Causale& causale(const std::string& codice);

    /// The VAT settings of the activity that keeps the sales register with this prefix.
    const RiepilogoIva& riepilogoIva(int anno, const std::string& prefisso);

    /// Raises when the table has no row.
    const DirittiCommissione& dirittiCommissione();

private:
    Context& context_;
    CausaliDellaCorsa causaliDellaCorsa_;
    std::map<std::string, Causale> causali_;
    std::map<std::pair<int, std::string>, RiepilogoIva> riepiloghi_;
    std::optional<DirittiCommissione> diritti_;
};

} // namespace vatrel::posting
