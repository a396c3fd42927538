#include "posting/tabelle.h"

namespace vatrel::posting {
namespace {

RiepilogoIva LeggiRiepilogo(Context& context, int anno, const std::string& prefisso) {
    const auto registro = context.ggDb.ApriRs(
        "SELECT Attivita FROM LibriIva WHERE Anno = ? AND TipoReg = 'V' AND Pref = ?",
        {anno, prefisso});
    return LeggiIvaRiep(context, anno, registro.LeggiCampo("Attivita")).value_or(RiepilogoIva{});
}

DirittiCommissione LeggiDiritti(Context& context) {
    const auto riga = context.ggDb.ApriRs(R"(SELECT * FROM "0_TersalTab")");
    if (riga.Vuoto())
        throw Error{errors::noCurrentRow, "La tabella dei diritti di commissione è vuota"};
    const auto conto = [&](const std::string& nome) {
        return CodiceConto{riga.LeggiCampo("Gr" + nome), riga.LeggiCampo("Ma" + nome),
                           riga.LeggiCampo("Conto" + nome)};
    };
    return {.percentuale = riga.LeggiCampo<double>("PercDirittiCommissione"),
            .causale = riga.LeggiCampo("CauDirCommissione"),
            .contoConferimenti = conto("Conferimenti"),
            .contoDiritti = conto("DirittiCommissione")};
}

} // namespace

const Causale& Tabelle::causale(const std::string& codice) {
    if (!causali_.contains(codice))
        causali_.emplace(codice, LeggiCausale(context_, codice));
    return causali_.at(codice);
}

const RiepilogoIva& Tabelle::riepilogoIva(int anno, const std::string& prefisso) {
    const std::pair registro{anno, prefisso};
    if (!riepiloghi_.contains(registro))
        riepiloghi_.emplace(registro, LeggiRiepilogo(context_, anno, prefisso));
    return riepiloghi_.at(registro);
}

const DirittiCommissione& Tabelle::dirittiCommissione() {
    if (!diritti_)
        diritti_ = LeggiDiritti(context_);
    return *diritti_;
}

} // namespace vatrel::posting
