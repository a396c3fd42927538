#pragma once

#include "context/context.h"
#include "context/decodifica.h"
#include "platform/codice_conto.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace vatrel {

/// What the imports need of a row of Causali.
struct DatiCausale {
    std::string InValuta;
    std::string Trasportatori;
    std::string TipoReg;
    std::string SegnoPrinc;
    std::string TipoCausale;
    CodiceConto contoIva;
};

/// The codes that a run has decoded: a file repeats a few of them on every registration.
/// A code that its table lacks gives empty values.
class Decodifiche {
public:
    explicit Decodifiche(Context& context) : context_{context} {}

    DatiCausale Causale(std::string_view codice);
    double Aliquota(std::string_view iva);
    /// Whether the currency's rate multiplies or divides.
    std::string Operatore(std::string_view moneta);

private:
    const Record& Riga(TipoCodice tipo, std::string_view codice);

    Context& context_;
    std::map<std::pair<TipoCodice, std::string>, Record> righe_;
};

} // namespace vatrel
