#include "journal/automatic_collection.h"

#include "context/settings.h"

namespace vatrel {

std::optional<RegistrazioneIncasso> IncassoAutomatico(const Context& context,
                                                      const PagTipoIncasso& pagTipo) {
    if (!pagTipo.RegIncAut)
        return std::nullopt;
    RegistrazioneIncasso incasso{.conto = pagTipo.conto, .causale = pagTipo.causale};
    if (incasso.conto.conto.empty())
        incasso.conto = LeggiContoCauCon(context, "CassaCont");
    if (incasso.causale.empty())
        incasso.causale = LeggiVarGlob(context, "CauCon.CausIncasso");
    if (incasso.conto.conto.empty() || incasso.causale.empty())
        return std::nullopt;
    return incasso;
}

} // namespace vatrel
