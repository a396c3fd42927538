#include "import_suppliers/conti.h"

#include "journal/movement_fields.h"
#include "platform/text.h"

#include <array>
#include <string_view>
#include <utility>

namespace vatrel {
namespace {

/// The terms of a new customer or supplier, which no file gives.
constexpr auto condizioniIniziali = std::to_array<std::pair<std::string_view, std::string_view>>({
    {"CdcObblig", "N"}, {"StatoGiurid", "G"}, {"AllegCF", "S"},        {"SiValuta", "N"},
    {"Sesso", "M"},     {"RagRB", "N"},       {"Rischio", "N"},        {"SpeseBan", "N"},
    {"Bolli", "N"},     {"RagDDT", "T"},      {"RagOrd", "S"},         {"StRifOrd", "T"},
    {"StRifCli", "T"},  {"IvaSosp", "N"},     {"CliForFittizio", "N"}, {"PrezzoDDT", "0"},
    {"TipoProvv", "N"}, {"TipoProvv2", "N"},  {"SoggRitAcconto", "N"},
});

TabrixRecordset RigaDelConto(Context& context, const CodiceConto& conto) {
    return context.ggDb.ApriRs("SELECT Tipo, RagRB, Ventilazione FROM PianoConti"
                               " WHERE Gruppo = ? AND Mastro = ? AND Conto = ?",
                               {conto.gruppo, conto.mastro, conto.conto});
}

void CreaConto(Context& context, const CodiceConto& conto, const Anagrafica& anagrafica) {
    const auto primo = context.ggDb.ApriRs(
        "SELECT Tipo FROM PianoConti WHERE Gruppo = ? AND Mastro = ? ORDER BY Conto LIMIT 1",
        {conto.gruppo, conto.mastro});
    if (primo.Vuoto())
        return;

    PendingRow riga = context.ggDb.NuovoRecord("PianoConti");
    ScriviConto(riga, {}, conto);
    riga.ScriviCampo("Tipo", primo.ValoreCampo("Tipo"))
        .ScriviCampo("Descrizione", left(anagrafica.Descrizione, 40))
        .ScriviCampo("Indirizzo", left(anagrafica.Indirizzo, 30))
        .ScriviCampo("CAP", left(anagrafica.CAP, 5))
        .ScriviCampo("Localita", left(anagrafica.Localita, 40))
        .ScriviCampo("Pr", left(anagrafica.Pr, 2))
        .ScriviCampo("PartIva", left(anagrafica.PartIva, 12))
        .ScriviCampo("DataAp", context.gtDataLavoro);
    for (const auto& [campo, valore] : condizioniIniziali)
        riga.ScriviCampo(campo, valore);
    riga.Aggiorna();
}

} // namespace

std::string DecTipoPart(Context& context, const CodiceConto& conto) {
    const auto riga = RigaDelConto(context, conto);
    return riga.Vuoto() ? TipoPartita::generale : riga.LeggiCampo("Tipo");
}

bool SoggettoAVentilazione(Context& context, const CodiceConto& conto) {
    return IsSi(RigaDelConto(context, conto).LeggiCampo("Ventilazione"));
}

std::string AddClieForn(Context& context, const CodiceConto& conto, const Anagrafica& anagrafica) {
    if (const auto riga = RigaDelConto(context, conto); !riga.Vuoto())
        return riga.LeggiCampo("RagRB");
    CreaConto(context, conto, anagrafica);
    return RigaDelConto(context, conto).LeggiCampo("RagRB");
}

} // namespace vatrel
