#include "posting/tabelle.h"

#include "context/decodifica.h"

namespace vatrel::posting {
namespace {

CodiceConto ContoDaCampi(const TabrixRecordset& riga, std::string_view gruppo,
                         std::string_view mastro, std::string_view conto) {
    return {riga.LeggiCampo(gruppo), riga.LeggiCampo(mastro), riga.LeggiCampo(conto)};
}

Causale LeggiCausale(Context& context, const std::string& codice) {
    const auto riga = Decodifica(context, TipoCodice::Causale, codice);
    return {.codice = codice,
            .InValuta = riga.LeggiCampo("InValuta"),
            .SegnoPrinc = riga.LeggiCampo("SegnoPrinc"),
            .CausRit = riga.LeggiCampo("CausRit"),
            .NotaVar = IsSi(riga.LeggiCampo("NotaVar")),
            .Trasportatori = IsSi(riga.LeggiCampo("Trasportatori")),
            .contoIva = ContoDaCampi(riga, "IvaGruppo", "IvaMastro", "IvaConto"),
            .contoPartita = ContoDaCampi(riga, "PartGruppo", "PartMastro", "PartConto"),
            .regime = {.IntraCee = riga.LeggiCampo("IntraCee"),
                       .RevCharge = riga.LeggiCampo("RevCharge"),
                       .ImportNoCee = riga.LeggiCampo("ImportNoCee"),
                       .ImportAutRsm = riga.LeggiCampo("ImportAutRsm"),
                       .FattDett = riga.LeggiCampo("FattDett"),
                       .RegimeMargine = riga.LeggiCampo("RegimeMargine"),
                       .SplitPay = IsSi(riga.LeggiCampo("SplitPay"))}};
}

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
    return {.percentuale = riga.LeggiCampo<double>("PercDirittiCommissione"),
            .causale = riga.LeggiCampo("CauDirCommissione"),
            .contoConferimenti =
                ContoDaCampi(riga, "GrConferimenti", "MaConferimenti", "ContoConferimenti"),
            .contoDiritti = ContoDaCampi(riga, "GrDirittiCommissione", "MaDirittiCommissione",
                                         "ContoDirittiCommissione")};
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
