#include "import/campi_contabili.h"

#include "platform/conversions.h"
#include "platform/error.h"
#include "platform/text.h"

namespace vatrel {
namespace {

/// The text as a box can show it.
std::string Mostrato(std::string_view testo) {
    constexpr std::size_t mostrati = 40;
    return concat("\"", shortened(testo, mostrati), "\"");
}

Error codiceNonValido(std::string_view testo) {
    return {errors::typeMismatch, "Codice conto non valido: " + Mostrato(testo)};
}

} // namespace

CodiceConto LeggiCodiceConto(std::string_view testo) {
    const std::string codice = trim(testo);
    if (codice.empty())
        return {};

    CodiceConto letto;
    if (codice.find('-') == std::string::npos) {
        // Run together, group and mastro take two characters each and the account the rest.
        letto = SeparaConto(codice);
    } else {
        const Pezzi parti = Dividi(codice, "-");
        if (parti.size() != 3)
            throw codiceNonValido(testo);
        letto = {trim(parti[1]), trim(parti[2]), trim(parti[3])};
    }
    if (!IsCodiceDelPiano(letto))
        throw codiceNonValido(testo);
    return letto;
}

std::string LeggiParteConto(std::string_view testo, ParteDelCodice quale) {
    std::string parte = trim(testo);
    if (!parte.empty() && !IsParteDiCodice(parte, quale))
        throw codiceNonValido(testo);
    return parte;
}

std::string LeggiTipoPartita(std::string_view testo) {
    std::string tipo = trim(testo);
    if (containsBlank(tipo))
        throw Error{errors::typeMismatch, "Tipo conto non valido: " + Mostrato(testo)};
    return tipo;
}

Currency ImportoDitta(const Context& context, Currency importo) {
    if (DecimaliUsati(importo) > context.giDecMonetaDitta) {
        throw Error{errors::typeMismatch,
                    concat("Importo con più decimali di quanti ne abbia la moneta della ditta: ",
                           FormattaNumero(importo, DecimaliUsati(importo)))};
    }
    return importo;
}

} // namespace vatrel
