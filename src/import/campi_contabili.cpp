#include "import/campi_contabili.h"

#include "platform/conversions.h"
#include "platform/error.h"
#include "platform/text.h"

#include <algorithm>

namespace vatrel {
namespace {

Error codiceNonValido(std::string_view testo) {
    constexpr std::size_t mostrati = 40;
    return {errors::typeMismatch, concat("Codice conto non valido: \"", left(testo, mostrati),
                                         characterCount(testo) > mostrati ? "...\"" : "\"")};
}

bool ConSpazi(std::string_view parte) {
    return std::ranges::any_of(parte, [](char c) { return c == ' ' || c == '\t'; });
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
    if (!IsCompleto(letto) || ConSpazi(letto.gruppo) || ConSpazi(letto.mastro) ||
        ConSpazi(letto.conto))
        throw codiceNonValido(testo);
    return letto;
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
