#include "journal/amount_due.h"

#include "context/decodifica.h"
#include "platform/text.h"

#include <optional>

namespace vatrel::journal {
namespace {

/// What the causal that follows an import from outside the Union says of it.
struct FlagConcatenata {
    bool nonVendita = false;
    bool senzaContropartita = false;
};

FlagConcatenata LeggiFlagCausale(Context& context, const std::string& codice) {
    const Causale causale = LeggiCausale(context, codice);
    if (!causale.inTabella)
        return {};
    return {.nonVendita = !sameText(causale.TipoCausale, "V"),
            .senzaContropartita = IsVuoto(causale.CoPartGruppo)};
}

bool VerificaBeneServizio(Context& context, const CodiceConto& conto) {
    return sameText(Decodifica(context, conto).LeggiCampo("BeneServizio"), "C");
}

/// A taxable row on an account of services.
bool RigaDiServizi(Context& context, const Record& riga) {
    return !sameText(riga.LeggiCampo("Forzatura"), "I") && !IsVuoto(riga.LeggiCampo("Iva")) &&
           VerificaBeneServizio(context, LeggiPartita(riga).codice);
}

/// A customer in a sale or an unpaid bill, a supplier in a purchase.
bool PuoEsserePartita(const std::string& tipo, const Causale& causale) {
    if (sameText(tipo, TipoPartita::cliente))
        return causale.registroVendite() || causale.RegInsoluto;
    return sameText(tipo, TipoPartita::fornitore) && causale.registroAcquisti();
}

struct Totali {
    CodiceConto conto;       ///< the partner's: that of row 1
    bool primaInDare = true; ///< the side of the partner's first row
    Currency partita;        ///< debits less credits
    Currency partitaInMonetaConto;
    Currency stornata; ///< the partner's rows on the side opposite to row 1's
    Currency imposta;
    Currency impostaRevCharge;
    Currency servizi; ///< credits less debits
};

Totali SommaRighe(Context& context, const MovimentoDaTrasferire& movimento, bool inValuta,
                  bool conServizi) {
    Totali totali;
    std::optional<bool> latoPartita;
    for (const Record& riga : movimento.righe) {
        const Currency importo = riga.LeggiCampo<Currency>(inValuta ? "ImportoMon" : "Importo");
        const Currency imposta = riga.LeggiCampo<Currency>(inValuta ? "ImpostaMon" : "Imposta");
        totali.imposta += imposta;
        if (IsSi(riga.LeggiCampo("RevCharge")))
            totali.impostaRevCharge += imposta;

        const Partita partita = LeggiPartita(riga);
        if ((riga.LeggiCampo<int>("RigReg") == 1 || partita.codice == totali.conto) &&
            PuoEsserePartita(partita.tipo, movimento.causale)) {
            const int segno = InDare(riga) ? 1 : -1;
            if (latoPartita.value_or(InDare(riga)) != InDare(riga))
                totali.stornata += importo;
            latoPartita = latoPartita.value_or(InDare(riga));
            totali.primaInDare = *latoPartita;
            totali.conto = partita.codice;
            totali.partita += importo * segno;
            totali.partitaInMonetaConto += riga.LeggiCampo<Currency>("Importo") * segno;
        } else if (conServizi && RigaDiServizi(context, riga)) {
            const bool inAvere = sameText(riga.LeggiCampo("DareAvere"), DareAvere::avere);
            totali.servizi += inAvere ? importo : -importo;
        }
    }
    return totali;
}

/// VAT that we assess ourselves is owed to the State, not to the partner.
void AutoliquidaIva(Dovuto& dovuto, const Causale& causale, FlagConcatenata concatenata,
                    const Totali& totali) {
    const bool extraCee = IsSi(causale.regime.ImportNoCee);
    // VAT is stored without regard to the side: this gives it the sign of the partner's total.
    const int concorde = totali.partita.isNegative() == totali.imposta.isNegative() ? 1 : -1;
    const bool autoliquidata =
        IsSi(causale.regime.IntraCee) || IsSi(causale.regime.RevCharge) ||
        (extraCee && !concatenata.nonVendita && !concatenata.senzaContropartita);
    if (autoliquidata) {
        dovuto.totale -= totali.imposta * concorde;
        dovuto.iva = {};
    } else if (sameText(causale.regime.RevCharge, "M")) {
        dovuto.totale -= totali.impostaRevCharge * concorde;
    } else if (extraCee && concatenata.nonVendita) {
        dovuto.totale = totali.servizi + totali.imposta * concorde;
    } else if (extraCee) {
        dovuto.totale = totali.servizi;
        dovuto.iva = {};
    }
}

} // namespace

Dovuto CalcolaDovuto(Context& context, const MovimentoDaTrasferire& movimento, bool inValuta) {
    const Causale& causale = movimento.causale;
    // The posting books on the customer what its invoice charges, the split-payment VAT taken off
    // again, whatever the causal says of who assesses the VAT.
    const bool dellaFattura = FatturaDiMovimento(movimento.testata).numRif != 0;
    const bool extraCee = !dellaFattura && IsSi(causale.regime.ImportNoCee);
    const FlagConcatenata concatenata =
        extraCee ? LeggiFlagCausale(context, causale.CausConcatenata) : FlagConcatenata{};
    const Totali totali = SommaRighe(context, movimento, inValuta, concatenata.senzaContropartita);

    // An invoice's movements are signed as its footer is, with its customer on the side of the
    // first row whatever its total: the due dates turn an invoice below zero as its posting does.
    // Any other movement falls due in the direction of its partner's total.
    const bool inDare =
        dellaFattura ? totali.primaInDare : !totali.partitaInMonetaConto.isNegative();
    Dovuto dovuto{.partita =
                      Partita{LeggiPartita(movimento.righe.PrimoRecord()).tipo, totali.conto},
                  .inDare = inDare,
                  .totale = totali.partita,
                  .iva = totali.imposta};
    if (dellaFattura)
        dovuto.ivaAlloStato = causale.regime.SplitPay ? totali.stornata : Currency{};
    else
        AutoliquidaIva(dovuto, causale, concatenata, totali);

    if (!dovuto.inDare)
        dovuto.totale = -dovuto.totale;
    return dovuto;
}

} // namespace vatrel::journal
