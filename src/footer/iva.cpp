#include "footer/calcolo.h"
#include "footer/fasi.h"

#include <algorithm>

namespace vatrel::footer {

namespace {

void SommaIvSpese(Calcolo& calcolo, int segno) {
    if (!calcolo.testata.prezziIvati)
        return;
    for (scIva& riga : calcolo.piede.ogIve.ocCollIva) {
        const auto ivato = [&](Currency netto) {
            return riga.obIvaEsente ? netto : netto + calcolo.Imposta(netto, riga);
        };
        riga.PerOgniLivello([&](Importi& importi) {
            importi.odSValIvSpese += ivato(importi.odSValSpese) * segno;
            importi.odSValIvSpesePerSco += ivato(importi.odSValSpesePerSco) * segno;
        });
    }
}

/// Goods, expenses and gifts of kind "I", less their payment discount.
Currency ValoreScontato(const Importi& i, bool speseIvate) {
    const Currency spese =
        speseIvate ? i.odSValIvSpese + i.odSValIvSpesePerSco : i.odSValSpese + i.odSValSpesePerSco;
    return i.odSVal + (i.odSValPerSco - i.odScoPagam) + i.odSValOmaggio +
           (i.odSValOmaggioPerSco - i.odScoPagamOmaggio) + (spese - i.odScoPagamSpese);
}

struct ImponibileEImposta {
    Currency imponibile;
    Currency imposta;
};

/// A value in the document's prices, as its taxable and its VAT.
ImponibileEImposta Scomponi(const Calcolo& calcolo, Currency valore, const scIva& riga) {
    if (riga.obIvaEsente)
        return {valore, {}};
    if (!calcolo.testata.prezziIvati)
        return {valore, calcolo.Imposta(valore, riga)};
    const Currency imponibile = calcolo.SenzaIva(valore, riga);
    return {imponibile, valore - imponibile};
}

/// Taxable and VAT of the line or of one of its entries, from its own values.
/// An exempt line reads its net expenses even when prices include VAT, and so charges no share of
/// the apportioned ones then: that is the total that the invoicing program prints.
void Tassa(const Calcolo& calcolo, const scIva& riga, Importi& importi, Currency omaggiTotali) {
    const bool speseIvate = calcolo.testata.prezziIvati && !riga.obIvaEsente;
    const auto tutto = Scomponi(calcolo, ValoreScontato(importi, speseIvate) + omaggiTotali, riga);
    importi.odImpon = tutto.imponibile;
    importi.odImpos = tutto.imposta;
    importi.odTotImpoImpos = tutto.imponibile + tutto.imposta;

    const auto omaggi = Scomponi(calcolo, omaggiTotali, riga);
    importi.odImpOmaggioT = omaggi.imponibile;
    importi.odIvaOmaggioT = omaggi.imposta;
}

/// An account is the sum of its entries. The entries of an exempt line leave out their gifts of
/// kind "S", which reach the accounts with the line's remainder.
void TassaConto(const Calcolo& calcolo, const scIva& riga, scControP& conto) {
    for (Importi& voce : conto.ocCdcCompetenza)
        Tassa(calcolo, riga, voce, riga.obIvaEsente ? Currency{} : voce.odSValOmaggioT);

    for (const Importo importo : {&Importi::odImpon, &Importi::odImpos, &Importi::odTotImpoImpos,
                                  &Importi::odIvaOmaggioT, &Importi::odImpOmaggioT}) {
        Currency somma;
        for (const Importi& voce : conto.ocCdcCompetenza)
            somma = calcolo.Arrotondato(somma + voce.*importo);
        conto.*importo = somma;
    }
}

/// The line's figures are those printed on the document. What its accounts differ by goes to the
/// last of them, and there to the first entry that does not turn negative, or else to the first.
void QuadraConti(scIva& riga) {
    ImponibileEImposta resto{riga.odImpon, riga.odImpos};
    for (const scControP& conto : riga.ocCollControPte) {
        resto.imponibile -= conto.odImpon;
        resto.imposta -= conto.odImpos;
    }

    scControP& ultimo = riga.ocCollControPte.back();
    auto voce = std::ranges::find_if(ultimo.ocCdcCompetenza, [&](const Importi& importi) {
        return !(importi.odImpon + resto.imponibile).isNegative() &&
               !(importi.odImpos + resto.imposta).isNegative();
    });
    if (voce == ultimo.ocCdcCompetenza.end())
        voce = ultimo.ocCdcCompetenza.begin();

    for (Importi* importi : std::initializer_list<Importi*>{&ultimo, &*voce}) {
        importi->odImpon += resto.imponibile;
        importi->odImpos += resto.imposta;
    }
}

void TassaRiga(const Calcolo& calcolo, scIva& riga) {
    const bool prezziIvati = calcolo.testata.prezziIvati;
    Tassa(calcolo, riga, riga, riga.odSValOmaggioT);
    riga.obForzato =
        prezziIvati && !riga.obIvaEsente && calcolo.Imposta(riga.odImpon, riga) != riga.odImpos;
    riga.odBaseScoPagam = riga.odSValPerSco + riga.odSValOmaggioPerSco +
                          (prezziIvati ? riga.odSValIvSpesePerSco : riga.odSValSpesePerSco);
    riga.odTotScoPagam = riga.odScoPagam + riga.odScoPagamOmaggio + riga.odScoPagamSpese;

    for (scControP& conto : riga.ocCollControPte)
        TassaConto(calcolo, riga, conto);
    QuadraConti(riga);
}

} // namespace

void CalcIvSpese(Calcolo& calcolo) {
    SommaIvSpese(calcolo, 1);
}

void StornaIvSpese(Calcolo& calcolo) {
    SommaIvSpese(calcolo, -1);
}

void CalcIva(Calcolo& calcolo) {
    calcolo.msFase = fase::iva;
    for (scIva& riga : calcolo.piede.ogIve.ocCollIva)
        TassaRiga(calcolo, riga);
}

} // namespace vatrel::footer
