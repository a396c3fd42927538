#include "journal/posting_settings.h"

#include "context/settings.h"
#include "platform/text.h"

namespace vatrel {

ModoContabilizzazione LeggiModoContabilizzazione(const Context& context) {
    const std::string contFatt = LeggiVarGlob(context, "Fat.ContFatt");
    return {.movimenti = !isOneOf(contFatt, {"", "N"}),
            .trasferimento = sameText(contFatt, "D"),
            .scadenze = isOneOf(contFatt, {"", "N", "A"}) &&
                        IsSi(LeggiVarGlob(context, "Fat.FattCreaScad"))};
}

std::string CausaleComune(const Context& context, bool notaDiCredito, bool ivaSosp) {
    if (notaDiCredito)
        return LeggiVarGlob(context, ivaSosp ? "CauCon.CausNCSosp" : "CauCon.CausNC");
    return LeggiVarGlob(context, ivaSosp ? "CauCon.CausFattSosp" : "CauCon.CausFatt");
}

} // namespace vatrel
