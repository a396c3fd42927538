#include "desktop/ricerca.h"

#include "desktop/tasto.h"
#include "platform/conversions.h"
#include "platform/text.h"

#include <cmath>

namespace vatrel {
namespace {

constexpr const char* tuttiITipi = "0";

std::string TipoDaLettera(std::string_view testo, const std::string& altrimenti = tuttiITipi) {
    if (startsWithText(testo, "g"))
        return TipoPartita::generale;
    if (startsWithText(testo, "f"))
        return TipoPartita::fornitore;
    if (startsWithText(testo, "c"))
        return TipoPartita::cliente;
    return altrimenti;
}

} // namespace

std::string DecTipoContoPref(std::string_view selettore, std::string_view digitato, int tasto) {
    if (const auto numero = IsVuoto(selettore) ? std::nullopt : ProvaInDoppio(selettore)) {
        if (*numero >= 0)
            return std::string{selettore};
        if (tasto != tasti::F2)
            return TipoDaLettera(digitato);
        return selettore == "-4" ? tuttiITipi : NumeroInTesto(std::abs(*numero));
    }

    const bool conX = startsWithText(selettore, "x");
    if (conX)
        selettore.remove_prefix(1);
    std::string preferito = TipoDaLettera(selettore);
    if (preferito != tuttiITipi)
        selettore.remove_prefix(1);

    if (tasto == tasti::F2)
        return conX ? tuttiITipi : std::string{selettore};
    if ((preferito != tuttiITipi && preferito == selettore) ||
        (conX && sameText(selettore, left(digitato, 1))))
        return preferito;
    return TipoDaLettera(digitato, preferito);
}

} // namespace vatrel
