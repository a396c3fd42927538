#include "posting/modo.h"

#include "context/settings.h"
#include "platform/text.h"

namespace vatrel::posting {

Modo LeggiModo(const Context& context) {
    Modo modo{LeggiModoContabilizzazione(context)};
    modo.cigCupDaFe = IsSi(LeggiParPersonale(context, "Contabil", "CigCupDaFe"));
    modo.copiaOrigInDoc = IsSi(LeggiParPersonale(context, "Fatture", "CopiaOrigInDoc"));
    return modo;
}

} // namespace vatrel::posting
