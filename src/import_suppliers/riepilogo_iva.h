#pragma once

#include "context/context.h"
#include "import/righe_lavoro.h"
#include "platform/lintra_coll.h"

#include <string>
#include <vector>

namespace vatrel {

/// A detail row, as far as the VAT summary is concerned.
struct DettaglioIva {
    std::string psIva;
    Currency importo;
    Currency imposta;
    bool forzata = false; ///< the rows' own VAT holds over the one computed
    double pdAliquota = 0;
};

/// What a registration has under one VAT code, in the company's currency.
struct scIvaApp {
    double odAliquota = 0; ///< of the code's first row
    Currency ouImponibileMon;
    Currency ouImpostaMon; ///< the rate applied once, to the whole taxable amount
    Currency ouImpostaTotRigheMon;
    bool osForzatura = false; ///< of the code's latest row
};

/// The VAT summary of one registration: an item for each code, in the order of their first rows.
class RiepilogoRegistrazione {
public:
    explicit RiepilogoRegistrazione(const Context& context) : context_{context} {}

    void SommaDettIva(const DettaglioIva& riga);

    /// All of the VAT is deductible, and none of it is shared out.
    std::vector<ImportiIva> RigheIva() const;

private:
    scIvaApp& AddIvaApp(const DettaglioIva& prima);

    const Context& context_;
    LintraColl<scIvaApp> mcIvaApp_;
};

} // namespace vatrel
