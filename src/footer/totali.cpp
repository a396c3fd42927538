#include "footer/calcolo.h"
#include "footer/fasi.h"
#include "platform/text.h"
#include "services/arithmetic.h"

#include <algorithm>

namespace vatrel::footer {

namespace {

/// A line with fewer steps than the document carries its last value into the others.
void SommaCascata(Calcolo& calcolo, const scIva& riga) {
    CascataSconti& totale = calcolo.piede.odTotMerceSco;
    const CascataSconti& cascata = riga.odMerceSco;
    totale.PrepMerceSco(cascata.oiNumSconti());
    for (int passo = 1; passo <= totale.oiNumSconti(); ++passo) {
        double valore = cascata.Valore(std::min(passo, cascata.oiNumSconti()));
        if (calcolo.testata.prezziIvati)
            valore = ScorporoIva(calcolo.context, valore, riga.odAliquota.toDouble(),
                                 calcolo.testata.iNumDec);
        totale.Aggiungi(passo, valore);
    }
}

void SommaRiga(Calcolo& calcolo, const scIva& riga) {
    Piede& piede = calcolo.piede;
    const Currency omaggi = calcolo.SenzaIva(
        riga.odSValOmaggio + (riga.odSValOmaggioPerSco - riga.odScoPagamOmaggio), riga);
    piede.odTotOmaggi += omaggi + riga.odImpOmaggioT + riga.odIvaOmaggioT;
    piede.odTotOmaggiNoIva += omaggi + riga.odImpOmaggioT;
    piede.odTotIva += riga.odImpos;

    if (riga.obIvaEsente) {
        piede.odTotEsente += riga.odImpon;
        if (!sameText(riga.osApplBolloEse, "N"))
            piede.odTotEsenteAppBol += riga.odImpon;
    } else {
        piede.odTotImponibile += riga.odImpon;
        piede.odTotImpOmaggi += omaggi;
    }
}

} // namespace

void CalcTotali(Calcolo& calcolo) {
    calcolo.msFase = fase::totali;
    Piede& piede = calcolo.piede;
    for (const scIva& riga : piede.ogIve.ocCollIva) {
        SommaRiga(calcolo, riga);
        SommaCascata(calcolo, riga);
    }
    piede.odTotMerce = calcolo.cTotMerceNetta;
    piede.odTotFattura = piede.odTotImponibile + piede.odTotIva + piede.odTotEsente;
}

} // namespace vatrel::footer
