#include "import/decodifiche.h"

namespace vatrel {

DatiCausale Decodifiche::Causale(std::string_view codice) {
    const Record& riga = Riga(TipoCodice::Causale, codice);
    return {.InValuta = riga.LeggiCampo("InValuta"),
            .Trasportatori = riga.LeggiCampo("Trasportatori"),
            .TipoReg = riga.LeggiCampo("TipoReg"),
            .SegnoPrinc = riga.LeggiCampo("SegnoPrinc"),
            .TipoCausale = riga.LeggiCampo("TipoCausale"),
            .contoIva = {riga.LeggiCampo("IvaGruppo"), riga.LeggiCampo("IvaMastro"),
                         riga.LeggiCampo("IvaConto")}};
}

double Decodifiche::Aliquota(std::string_view iva) {
    return Riga(TipoCodice::Iva, iva).LeggiCampo<double>("Aliquota");
}

std::string Decodifiche::Operatore(std::string_view moneta) {
    return Riga(TipoCodice::Moneta, moneta).LeggiCampo("Operatore");
}

const Record& Decodifiche::Riga(TipoCodice tipo, std::string_view codice) {
    // A file of codes that are all different must not fill the memory.
    constexpr std::size_t capienza = 1000;
    std::pair chiave{tipo, std::string{codice}};
    if (const auto nota = righe_.find(chiave); nota != righe_.end())
        return nota->second;
    if (righe_.size() == capienza)
        righe_.clear();
    return righe_.emplace(std::move(chiave), Decodifica(context_, tipo, codice).PrimoRecord())
        .first->second;
}

} // namespace vatrel
