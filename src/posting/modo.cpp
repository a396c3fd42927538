#include "posting/modo.h"

#include "context/settings.h"
#include "platform/text.h"

namespace vatrel::posting {

Modo LeggiModo(const Context& context) {
    const std::string contFatt = LeggiVarGlob(context, "Fat.ContFatt");
    return {.movimenti = !isOneOf(contFatt, {"", "N"}),
            .trasferimento = sameText(contFatt, "D"),
            .scadenze = isOneOf(contFatt, {"", "N", "A"}) &&
                        IsSi(LeggiVarGlob(context, "Fat.FattCreaScad")),
            .cigCupDaFe = IsSi(LeggiParPersonale(context, "Contabil", "CigCupDaFe")),
            .copiaOrigInDoc = IsSi(LeggiParPersonale(context, "Fatture", "CopiaOrigInDoc"))};
}

} // namespace vatrel::posting
