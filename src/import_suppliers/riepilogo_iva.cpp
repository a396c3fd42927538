#include "import_suppliers/riepilogo_iva.h"

#include "services/arithmetic.h"

namespace vatrel {

void RiepilogoRegistrazione::SommaDettIva(const DettaglioIva& riga) {
    scIvaApp* presente = mcIvaApp_.Cerca(riga.psIva);
    scIvaApp& voce = presente != nullptr ? *presente : AddIvaApp(riga);
    voce.osForzatura = riga.forzata;
    voce.ouImponibileMon += riga.importo;
    voce.ouImpostaTotRigheMon += riga.imposta;
    voce.ouImpostaMon =
        CalcPercentuale(context_, voce.ouImponibileMon, voce.odAliquota, context_.giDecMonetaDitta);
}

scIvaApp& RiepilogoRegistrazione::AddIvaApp(const DettaglioIva& prima) {
    return mcIvaApp_.Aggiungi(prima.psIva, {.odAliquota = prima.pdAliquota});
}

std::vector<ImportiIva> RiepilogoRegistrazione::RigheIva() const {
    std::vector<ImportiIva> righe;
    for (const auto& [iva, voce] : mcIvaApp_) {
        righe.push_back({.Iva = iva,
                         .imponibile = InMonetaDitta(voce.ouImponibileMon),
                         .imposta = {.mon = voce.ouImpostaMon,
                                     .conto = voce.osForzatura ? voce.ouImpostaTotRigheMon
                                                               : voce.ouImpostaMon}});
    }
    return righe;
}

} // namespace vatrel
