#include "footer/calcolo.h"
#include "footer/fasi.h"

namespace vatrel::footer {

// Each level rounds its own discounted value, and the discount is what is left: the discounts of
// the accounts need not add up to that of their line.
void CalcScontoPagamento(Calcolo& calcolo) {
    if (!calcolo.ScontoNelPiede())
        return;
    calcolo.msFase = fase::scontoPagamento;
    const auto sconto = [&](Currency valore) { return valore - calcolo.Scontato(valore); };
    const Importo spese =
        calcolo.testata.prezziIvati ? &Importi::odSValIvSpesePerSco : &Importi::odSValSpesePerSco;

    for (scIva& riga : calcolo.piede.ogIve.ocCollIva) {
        // Gifts are discounted only beside goods that are.
        if (riga.odSValPerSco.isPositive()) {
            calcolo.piede.obApplScontoPag = true;
            riga.PerOgniLivello([&](Importi& importi) {
                importi.odScoPagam = sconto(importi.odSValPerSco);
                importi.odScoPagamOmaggio = sconto(importi.odSValOmaggioPerSco);
            });
        }
        if (riga.odSValSpesePerSco.isPositive()) {
            calcolo.piede.obApplScontoPag = true;
            riga.PerOgniLivello(
                [&](Importi& importi) { importi.odScoPagamSpese = sconto(importi.*spese); });
        }
    }
}

} // namespace vatrel::footer
