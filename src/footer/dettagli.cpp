#include "footer/calcolo.h"
#include "footer/fasi.h"
#include "platform/rounding.h"
#include "platform/text.h"
#include "services/arithmetic.h"

namespace vatrel::footer {

namespace {

/// Under the margin scheme each used good has a VAT line of its own.
std::string ChiaveIva(const Testata& testata, const Dettaglio& dettaglio) {
    if (testata.regimeMargine && !IsVuoto(dettaglio.beneUsato))
        return concat(dettaglio.iva.codice, separatoreBeneUsato, dettaglio.beneUsato);
    return dettaglio.iva.codice;
}

/// Adds the row to every step of its line's cascade. Steps beyond its own chain take its last
/// value.
void SommaPassiSconto(const Calcolo& calcolo, const Dettaglio& dettaglio, CascataSconti& cascata) {
    const auto scontato = [&](double percentuale) {
        return ImportoScontato(dettaglio.valUnitario.toDouble(), dettaglio.qta, percentuale,
                               std::nullopt);
    };
    const bool senzaSconti = IsVuoto(dettaglio.scontoTot) || trim(dettaglio.scontoTot) == "0";
    const Pezzi sconti = Dividi(senzaSconti ? "" : dettaglio.scontoTot, "+");
    cascata.PrepMerceSco(static_cast<int>(sconti.size()) + 1);

    cascata.Aggiungi(1, scontato(0));
    std::string catena;
    auto prossimo = sconti.begin();
    for (int passo = 2; passo <= cascata.oiNumSconti(); ++passo) {
        if (prossimo != sconti.end())
            catena += (passo > 2 ? "+" : "") + *prossimo++;
        const Currency valore = calcolo.Arrotondato(scontato(PercentualeSconto(catena)));
        cascata.Aggiungi(passo, valore.toDouble());
    }
}

/// Worth something, or goods that would be but for their discounts: those are still sold, and
/// their list value counts.
bool ConImporto(const Calcolo& calcolo, const Dettaglio& dettaglio) {
    const double listino =
        ImportoScontato(dettaglio.valUnitario.toDouble(), dettaglio.qta, 0, std::nullopt);
    return !calcolo.Arrotondato(dettaglio.valTotale).isZero() || ConfrontaValori(listino, 0) != 0;
}

void SommaDettaglio(Calcolo& calcolo, const Dettaglio& dettaglio) {
    if (!VerificaCodiceIva(calcolo, dettaglio.iva, ConImporto(calcolo, dettaglio),
                           concat("alla riga ", dettaglio.riga, " dei dettagli")))
        return;
    const Impostazioni& impostazioni = calcolo.documento.impostazioni;
    Piede& piede = calcolo.piede;
    scIva& riga = piede.ogIve.AddIva(ChiaveIva(calcolo.testata, dettaglio), dettaglio.iva.dati);
    Imputazione dove = dettaglio.imputazione;
    if (IsVuoto(dove.conto))
        dove.conto = impostazioni.sContoVenDef;
    const Currency valore = calcolo.Arrotondato(dettaglio.valTotale);
    const bool perSco = dettaglio.flScontoPag && calcolo.ScontoNelPiede();

    if (sameText(dettaglio.omaggio, "I")) {
        piede.obOmaSIvaPres = true;
        riga.Aggiungi(dove, perSco ? &Importi::odSValOmaggioPerSco : &Importi::odSValOmaggio,
                      valore);
    } else if (sameText(dettaglio.omaggio, "S")) {
        piede.obOmaTotPres = true;
        riga.Aggiungi(dove, &Importi::odSValOmaggioT, valore);
    } else {
        riga.Aggiungi(dove, perSco ? &Importi::odSValPerSco : &Importi::odSVal, valore);
    }

    if (sameText(dettaglio.omaggio, "N") && !dettaglio.vuotoARendere) {
        riga.Aggiungi(dove, &Importi::odMerce, valore);
        SommaPassiSconto(calcolo, dettaglio, riga.odMerceSco);
    }
}

} // namespace

void SommaDettagli(Calcolo& calcolo) {
    calcolo.msFase = fase::dettagli;
    for (const Dettaglio& dettaglio : calcolo.documento.dettagli)
        if (isOneOf(dettaglio.tipoRiga, {"A", "M"}) && calcolo.Conta(dettaglio.soggRitAcc))
            SommaDettaglio(calcolo, dettaglio);

    for (const scIva& riga : calcolo.piede.ogIve.ocCollIva)
        calcolo.cTotMerceNetta += calcolo.SenzaIva(riga.odMerce, riga);
}

} // namespace vatrel::footer
