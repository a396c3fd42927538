#include "footer/calcolo.h"
#include "footer/fasi.h"
#include "platform/conversions.h"
#include "platform/text.h"

#include <algorithm>

namespace vatrel::footer {

namespace {

/// "P" is a percentage of the goods, "S" an amount for each unit of weight; any other is fixed.
Currency ImportoSpesa(Calcolo& calcolo, const Spesa& spesa) {
    const std::string& tipo = spesa.codice.tipoAddebito;
    if (!isOneOf(tipo, {"P", "S"}))
        return ImportoFisso(calcolo, spesa);

    const double calcolato = sameText(tipo, "P")
                                 ? calcolo.cTotMerceNetta.toDouble() * spesa.percentuale / 100
                                 : calcolo.testata.peso * spesa.importo;
    const Currency importo = ImportoLimitato(calcolo, spesa, calcolato);
    calcolo.piede.ogSpesePerc.Imposta(NumeroInTesto(spesa.riga), importo);
    return importo;
}

scIva& RigaDellaSpesa(Calcolo& calcolo, const Spesa& spesa) {
    if (!spesa.codice.daRipartire)
        return calcolo.piede.ogIve.AddIva(spesa.iva.codice, spesa.iva.dati);
    if (!calcolo.daRipartire)
        calcolo.daRipartire = scIva{};
    return *calcolo.daRipartire;
}

void SommaSpesa(Calcolo& calcolo, const Spesa& spesa) {
    Currency valore = ImportoSpesa(calcolo, spesa);
    Importo importo = &Importi::odSValSpese;
    if (IsSi(spesa.codice.soggScontoPagam) && !calcolo.piede.odScontoPag.isZero()) {
        if (calcolo.ScontoNelPiede())
            importo = &Importi::odSValSpesePerSco;
        else
            valore = calcolo.Scontato(valore);
    }
    // Expenses to apportion take the codes of the goods.
    if (!spesa.codice.daRipartire &&
        !VerificaCodiceIva(calcolo, spesa.iva, !valore.isZero(),
                           concat("alla riga ", spesa.riga, " delle spese")))
        return;
    AddebitaSpesa(calcolo.piede, RigaDellaSpesa(calcolo, spesa), spesa, importo, valore);
}

} // namespace

void SommaSpese(Calcolo& calcolo) {
    calcolo.msFase = fase::spese;
    for (const Spesa& spesa : calcolo.documento.spese) {
        if (spesa.cassaPrev || !calcolo.Conta(spesa.soggRitAcc))
            continue;
        if (!spesa.perRata)
            SommaSpesa(calcolo, spesa);
        else if (sameText(calcolo.testata.sTipoEffetto, TipoEffetto::tratta))
            calcolo.speseIncasso = &spesa;
    }
}

Currency ImportoFisso(const Calcolo& calcolo, const Spesa& spesa) {
    const Currency minimo = calcolo.Arrotondato(spesa.importoMin);
    const Currency massimo = calcolo.Arrotondato(spesa.importoMax);
    const Currency merce = calcolo.cTotMerceNetta;

    // Together the thresholds are a range. Alone, the minimum is the order above which the expense
    // is waived, and the maximum the order from which it is charged.
    bool dovuta = true;
    if (minimo.isPositive() && massimo.isPositive())
        dovuta = minimo <= merce && merce <= massimo;
    else if (minimo.isPositive())
        dovuta = merce <= minimo;
    else if (massimo.isPositive())
        dovuta = merce >= massimo;
    return dovuta ? calcolo.Arrotondato(spesa.importo) : Currency{};
}

Currency ImportoLimitato(const Calcolo& calcolo, const Spesa& spesa, double importo) {
    Currency valore = calcolo.Arrotondato(importo);
    if (const Currency massimo = calcolo.Arrotondato(spesa.importoMax); massimo.isPositive())
        valore = std::min(valore, massimo);
    if (const Currency minimo = calcolo.Arrotondato(spesa.importoMin); minimo.isPositive())
        valore = std::max(valore, minimo);
    return valore;
}

void AddebitaSpesa(Piede& piede, scIva& riga, const Spesa& spesa, Importo importo,
                   Currency valore) {
    riga.Aggiungi({spesa.codice.conto}, importo, valore);
    piede.ogSpese[spesa.codice.rifStampa] += valore;
    piede.odTotSpese += valore;
}

} // namespace vatrel::footer
