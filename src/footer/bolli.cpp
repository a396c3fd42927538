#include "footer/calcolo.h"
#include "footer/fasi.h"
#include "platform/rounding.h"
#include "platform/text.h"
#include "services/schedule.h"

#include <algorithm>

namespace vatrel::footer {

namespace {

/// A collection charge is booked in place of the stamps, under its own VAT code and account. That
/// code is described by the one of the stamp table, if there is a table.
TabellaBolli BolliDelDocumento(const Calcolo& calcolo) {
    TabellaBolli bolli = calcolo.documento.bolli.value_or(TabellaBolli{});
    if (const Spesa* incasso = calcolo.speseIncasso) {
        bolli.iva.codice = incasso->iva.codice;
        bolli.conto = incasso->codice.conto;
        if (!calcolo.documento.bolli)
            bolli.iva = incasso->iva;
    }
    return bolli;
}

void Addebita(Piede& piede, Currency bollo) {
    piede.odTotBolli += bollo;
    piede.odTotFattura += bollo;
    if (piede.obBolliEsenti)
        piede.odTotEsente += bollo;
}

Currency BolloSuEsente(const Calcolo& calcolo, const TabellaBolli& bolli) {
    const Currency esente = calcolo.piede.odTotEsenteAppBol;
    if (!esente.isPositive() || esente <= bolli.maxNoBollo || calcolo.documento.impostazioni.onlus)
        return {};
    return sameText(calcolo.testata.segno, "-") ? -bolli.bolloEsente : bolli.bolloEsente;
}

/// The stamp of the first band that holds the instalment with that stamp in it, else of the last.
Currency BolloSuRicevuta(const TabellaBolli& bolli, Currency base, int rate) {
    for (const Scaglione& scaglione : bolli.scaglioni) {
        const double rata = (base + scaglione.bollo * rate).toDouble() / rate;
        if (!scaglione.limite || ConfrontaValori(rata, scaglione.limite->toDouble()) <= 0)
            return scaglione.bollo;
    }
    return bolli.scaglioni.back().bollo;
}

/// So much per thousand of the instalment, rounded up. The second band's stamp is the minimum.
Currency BolloSuTratta(const TabellaBolli& bolli, Currency base, int rate) {
    const Currency esatto =
        Currency::fromDouble(bolli.percBolloTratte.toDouble() * (base.toDouble() / rate) / 1000);
    const Currency bollo = Currency::fromDouble(
        Arrotonda(esatto.toDouble(), Arrotondamento::Superiore, bolli.arrotond.toDouble()));
    return std::max(bollo, bolli.scaglioni[1].bollo);
}

std::vector<Rata> RateConSpese(const Calcolo& calcolo, const Spesa& incasso, Currency base) {
    const Testata& testata = calcolo.testata;
    const Currency iva = calcolo.piede.odTotIva;
    const SpeseCalcolate spese{
        .percentuale = Currency::fromDouble(incasso.percentuale).toDouble(),
        .passo = incasso.codice.importoLire.toDouble(),
        .modo = ArrotondamentoDaLettera(incasso.codice.soggScontoPagam),
        .minimo = incasso.codice.importoMin,
        .massimo = incasso.codice.importoMax,
    };
    PianoScadenze piano =
        CalcolaScadenze(calcolo.context, {.ptDataDoc = testata.dataRif.value_or(Date{}),
                                          .pdImponibile = (base - iva).toDouble(),
                                          .pdIva = iva.toDouble(),
                                          .psPagamento = testata.pagamento,
                                          .conto = testata.cliente,
                                          .piDecimali = testata.iNumDec,
                                          .spese = spese});
    // A term that cannot be applied, or a missing customer, leaves no instalments to charge. A
    // database that fails would leave the total short of the charges that were printed.
    if (piano.letturaFallita)
        throw Error{0, trim(piano.errori.text())};
    return std::move(piano.rate);
}

Currency SpeseDiIncasso(Calcolo& calcolo, const Spesa& incasso, Currency base) {
    Piede& piede = calcolo.piede;
    for (const Rata& rata : RateConSpese(calcolo, incasso, base)) {
        piede.odSpeseScad.push_back(rata.spese);
        piede.odTotBolliScad += rata.spese;
    }
    if (piede.odSpeseScad.size() == 1 && ConfrontaValori(piede.odSpeseScad.front(), 0) == 0)
        piede.odSpeseScad.clear();
    return Currency::fromDouble(piede.odTotBolliScad);
}

Currency BolliSulleRate(Calcolo& calcolo, const TabellaBolli& bolli) {
    const Testata& testata = calcolo.testata;
    if (!sameText(testata.segno, "+") || !testata.addBolli)
        return {};
    const Currency base = calcolo.piede.NettoDaPagare();
    const int rate = testata.numScad == 0 ? 1 : testata.numScad;

    if (calcolo.speseIncasso != nullptr)
        return SpeseDiIncasso(calcolo, *calcolo.speseIncasso, base);
    if (sameText(testata.sTipoEffetto, TipoEffetto::tratta))
        return BolloSuTratta(bolli, base, rate) * rate;
    if (sameText(testata.sTipoEffetto, TipoEffetto::ricevuta))
        return BolloSuRicevuta(bolli, base, rate) * rate;
    return {};
}

/// The stamps raise the taxable of their line; its VAT is not computed again.
void AggiungiRigaBolli(Piede& piede, const TabellaBolli& bolli) {
    scIva& riga = piede.ogIve.AddIva(bolli.iva.codice, bolli.iva.dati);
    riga.Aggiungi({bolli.conto}, &Importi::odSVal, piede.odTotBolli);
    riga.Aggiungi({bolli.conto}, &Importi::odImpon, piede.odTotBolli);
    riga.obIvaBolli = true;
}

} // namespace

void CalcBolli(Calcolo& calcolo) {
    if (!calcolo.documento.bolli && calcolo.speseIncasso == nullptr)
        return;
    calcolo.msFase = fase::bolli;
    Piede& piede = calcolo.piede;
    const TabellaBolli bolli = BolliDelDocumento(calcolo);
    piede.contoBolli = bolli.conto;
    piede.obBolliEsenti = piede.ogIve.obEsiste(bolli.iva.codice)
                              ? piede.ogIve.ogIva(bolli.iva.codice).obIvaEsente
                              : bolli.iva.dati.obIvaEsente;
    if (!calcolo.richiesta.pvAddBolli.value_or(calcolo.testata.bolli))
        return;

    // In this order: the instalments include the stamp on the exempt value.
    Addebita(piede, BolloSuEsente(calcolo, bolli));
    Addebita(piede, BolliSulleRate(calcolo, bolli));
    if (piede.odTotBolli.isZero())
        return;
    // A collection charge is checked by its own code, which the stamp table may describe.
    if (const Spesa* incasso = calcolo.speseIncasso)
        VerificaCodiceIva(
            calcolo, incasso->iva, true,
            concat("delle spese d'incasso alla riga ", incasso->riga, " delle spese"));
    else
        VerificaCodiceIva(calcolo, bolli.iva, true, "dei bolli");
    AggiungiRigaBolli(piede, bolli);
}

} // namespace vatrel::footer
