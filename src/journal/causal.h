#pragma once

#include "context/context.h"
#include "platform/codice_conto.h"
#include "platform/text.h"
#include "services/vat.h"

#include <string>

namespace vatrel {

/// A row of Causali. A code that has none is a causal with no attributes.
struct Causale {
    std::string codice;
    bool inTabella = false;
    std::string TipoCausale;
    std::string TipoReg;  ///< the VAT register
    std::string InValuta; ///< "S" books in the document's currency
    std::string SegnoPrinc;
    std::string CausRit;         ///< that of its withholding movement
    std::string CausConcatenata; ///< that of the movement that follows an import
    std::string CoPartGruppo;
    bool NotaVar = false;
    bool RegInsoluto = false;  ///< it records an unpaid bill
    std::string Trasportatori; ///< "S" settles its VAT one period late
    CodiceConto contoIva;
    CodiceConto contoPartita;
    EsclusioniIvaPerCassa regime;

    bool inValuta() const { return IsSi(InValuta); }
    bool apertura() const { return sameText(TipoCausale, "AP"); }
    bool registroVendite() const { return sameText(TipoReg, "V"); }
    bool registroAcquisti() const { return sameText(TipoReg, "A"); }
};

Causale LeggiCausale(Context& context, const std::string& codice);

} // namespace vatrel
