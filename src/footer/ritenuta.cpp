#include "footer/calcolo.h"
#include "footer/fasi.h"
#include "platform/conversions.h"
#include "platform/rounding.h"
#include "platform/text.h"
#include "services/arithmetic.h"

#include <algorithm>

namespace vatrel::footer {

namespace {

double PercentualeRitenuta(const Calcolo& calcolo) {
    const double richiesta = calcolo.richiesta.pdPercRitAcc.value_or(-1);
    return richiesta >= 0 ? richiesta : calcolo.testata.percRitAcc;
}

/// The base of the withholding is the footer of the rows that are subject to it.
void CalcRitAcc(Calcolo& calcolo, double percentuale) {
    const Piede base = CalcolaPiede(calcolo.context, calcolo.documento,
                                    {.piAnno = calcolo.richiesta.piAnno,
                                     .plNumRif = calcolo.richiesta.plNumRif,
                                     .pbCalcRitAcc = true});
    if (base.oiNumErrori > 0) {
        const std::string avviso = "Totali ritenuta d'acconto non aggiornati";
        if (calcolo.context.ggDb.transactionDepth() == 0)
            calcolo.context.user.msgCom({.psLabel = base.osErrori + avviso});
        // Without its withholding the document would ask the customer for too much.
        throw Error{0, avviso};
    }

    Piede& piede = calcolo.piede;
    piede.odTotImpRitAcc = base.odTotImponibile + base.odTotEsente;
    const Ritenuta ritenuta =
        CalcRitenuta(piede.odTotImpRitAcc, percentuale, calcolo.testata.iNumDec);
    piede.odTotImpRitAccEff = ritenuta.imponibile;
    piede.odRitAcc = calcolo.Arrotondato(ritenuta.importo);
}

/// Fixed for an expense code of kind "I", else a percentage of the withholding base. A fund that is
/// held back from the payment is always a percentage.
Currency CalcContributo(Calcolo& calcolo, const Spesa& spesa) {
    Piede& piede = calcolo.piede;
    if (sameText(spesa.codice.tipoAddebito, "I") && !piede.obCassaPrevNoImpon) {
        piede.ouPercCassaPrev = spesa.codice.percentuale;
        return ImportoFisso(calcolo, spesa);
    }
    piede.ouPercCassaPrev = Currency::fromDouble(spesa.percentuale);
    const Currency contributo =
        ImportoLimitato(calcolo, spesa, spesa.percentuale * piede.odTotImpRitAcc.toDouble() / 100);
    piede.ogSpesePerc.Imposta(NumeroInTesto(spesa.riga),
                              piede.obCassaPrevNoImpon ? Currency{} : contributo);
    return contributo;
}

/// The contribution comes after the payment discount and the apportionment, and takes part in
/// neither: it goes to the line of its own VAT code, whatever its expense code says.
void AddebitaContributo(Calcolo& calcolo, const Spesa& spesa, Currency contributo) {
    if (!VerificaCodiceIva(calcolo, spesa.iva, !contributo.isZero(),
                           concat("della cassa previdenza alla riga ", spesa.riga, " delle spese")))
        return;
    Piede& piede = calcolo.piede;
    scIva& riga = piede.ogIve.AddIva(spesa.iva.codice, spesa.iva.dati);
    AddebitaSpesa(piede, riga, spesa, &Importi::odSValSpese, contributo);
}

void CalcCassaPrevidenza(Calcolo& calcolo) {
    Piede& piede = calcolo.piede;
    StornaIvSpese(calcolo);
    for (const Spesa& spesa : calcolo.documento.spese) {
        if (!spesa.cassaPrev)
            continue;
        const Currency contributo = CalcContributo(calcolo, spesa);
        piede.ouTotCassaPrev += contributo;
        piede.contoCassaPrev = spesa.contoCassaPrev;
        if (!piede.obCassaPrevNoImpon)
            AddebitaContributo(calcolo, spesa, contributo);
    }
    CalcIvSpese(calcolo);
    CalcIva(calcolo);
}

} // namespace

void CalcRitenutaECassa(Calcolo& calcolo) {
    calcolo.msFase = fase::ritenuta;
    const double percentuale = PercentualeRitenuta(calcolo);
    const bool cassa = std::ranges::any_of(calcolo.documento.spese, &Spesa::cassaPrev);
    // The fund needs the withholding base even when nothing is withheld.
    if (cassa || ConfrontaValori(percentuale, 0) > 0)
        CalcRitAcc(calcolo, percentuale);
    if (cassa)
        CalcCassaPrevidenza(calcolo);
}

} // namespace vatrel::footer
