#include "journal/causal.h"

#include "context/decodifica.h"

namespace vatrel {

Causale LeggiCausale(Context& context, const std::string& codice) {
    const TabrixRecordset riga = Decodifica(context, TipoCodice::Causale, codice);
    return {.codice = codice,
            .inTabella = !riga.Vuoto(),
            .TipoCausale = riga.LeggiCampo("TipoCausale"),
            .TipoReg = riga.LeggiCampo("TipoReg"),
            .InValuta = riga.LeggiCampo("InValuta"),
            .SegnoPrinc = riga.LeggiCampo("SegnoPrinc"),
            .CausRit = riga.LeggiCampo("CausRit"),
            .CausConcatenata = riga.LeggiCampo("CausConcatenata"),
            .CoPartGruppo = riga.LeggiCampo("CoPartGruppo"),
            .NotaVar = IsSi(riga.LeggiCampo("NotaVar")),
            .RegInsoluto = IsSi(riga.LeggiCampo("RegInsoluto")),
            .Trasportatori = riga.LeggiCampo("Trasportatori"),
            .contoIva = CodiceConto{riga.LeggiCampo("IvaGruppo"), riga.LeggiCampo("IvaMastro"),
                                    riga.LeggiCampo("IvaConto")},
            .contoPartita =
                CodiceConto{riga.LeggiCampo("PartGruppo"), riga.LeggiCampo("PartMastro"),
                            riga.LeggiCampo("PartConto")},
            .regime = {.IntraCee = riga.LeggiCampo("IntraCee"),
                       .RevCharge = riga.LeggiCampo("RevCharge"),
                       .ImportNoCee = riga.LeggiCampo("ImportNoCee"),
                       .ImportAutRsm = riga.LeggiCampo("ImportAutRsm"),
                       .FattDett = riga.LeggiCampo("FattDett"),
                       .RegimeMargine = riga.LeggiCampo("RegimeMargine"),
                       .SplitPay = IsSi(riga.LeggiCampo("SplitPay"))}};
}

} // namespace vatrel
