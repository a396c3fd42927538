#include "footer/calcolo.h"

#include "footer/fasi.h"
#include "platform/rounding.h"
#include "platform/text.h"
#include "services/arithmetic.h"
#include "services/error_log.h"

#include <utility>

namespace vatrel::footer {

namespace {

void RiportaTestata(Calcolo& calcolo) {
    calcolo.msFase = fase::testata;
    Piede& piede = calcolo.piede;
    piede.obCassaPrevNoImpon = calcolo.documento.impostazioni.obCassaPrevNoImpon;
    piede.odAbbuono = calcolo.testata.abbuono;
    piede.odAcconto = calcolo.testata.acconto;
    piede.osScontoPag = calcolo.testata.scontoPag;
    piede.odScontoPag = Currency::fromDouble(PercentualeSconto(piede.osScontoPag));
}

void EseguiFasi(Calcolo& calcolo) {
    RiportaTestata(calcolo);
    if (calcolo.documento.dettagli.empty())
        return;
    const bool documentoIntero = !calcolo.richiesta.pbCalcRitAcc;

    SommaDettagli(calcolo);
    SommaSpese(calcolo);
    CalcIvSpese(calcolo);
    // Expenses to apportion are spread by the taxable amounts before the payment discount.
    if (!calcolo.daRipartire)
        CalcScontoPagamento(calcolo);
    CalcIva(calcolo);
    RipartisciSpese(calcolo);
    if (documentoIntero)
        CalcRitenutaECassa(calcolo);
    CalcTotali(calcolo);
    if (documentoIntero)
        CalcBolli(calcolo);

    calcolo.msFase = fase::finale;
    calcolo.piede.odTotPagare = calcolo.piede.NettoDaPagare();
}

} // namespace

Piede CalcolaPiede(Context& context, const Documento& documento, const RichiestaPiede& richiesta) {
    Calcolo calcolo{context, documento, documento.testata, richiesta};
    try {
        EseguiFasi(calcolo);
    } catch (...) {
        AggiungiErrorePiede(calcolo.piede, Error::current(), calcolo.msFase);
    }
    return std::move(calcolo.piede);
}

void AggiungiErrorePiede(Piede& piede, const Error& errore, std::string_view fase) {
    ErrorLog errori;
    errori.add(errore.number(),
               concat(errore.description(), " in  CalcPiedeFat (", fase, ") ", CRLF));
    piede.oiNumErrori = errori.count();
    piede.osErrori = errori.text();
}

bool VerificaCodiceIva(const Calcolo& calcolo, const CodiceIva& iva, bool addebita,
                       std::string_view riga) {
    const auto documento = [&] {
        return concat(" del doc. ", calcolo.richiesta.plNumRif, " ", calcolo.richiesta.piAnno);
    };
    if (iva.manca()) {
        if (addebita)
            throw Error{0, concat("Manca il codice IVA ", riga, documento())};
        return false;
    }
    if (!iva.inTabella)
        throw Error{
            0, concat("Codice IVA ", iva.codice, " non presente in tabella ", riga, documento())};
    return true;
}

double PercentualeSconto(std::string_view catena) {
    return CalcScontoComposto(catena, 0, 6).percentuale;
}

Currency Calcolo::Arrotondato(double valore) const {
    return ArrotondaImporto(valore, Arrotondamento::Vicino, testata.iNumDec);
}

Currency Calcolo::Arrotondato(Currency valore) const {
    return ArrotondaImporto(valore, Arrotondamento::Vicino, testata.iNumDec);
}

Currency Calcolo::Imposta(Currency imponibile, const scIva& riga) const {
    return CalcPercentuale(context, imponibile, riga.odAliquota.toDouble(), testata.iNumDec);
}

Currency Calcolo::SenzaIva(Currency prezzo, const scIva& riga) const {
    if (!testata.prezziIvati)
        return prezzo;
    return ScorporoIva(context, prezzo, riga.odAliquota.toDouble(), testata.iNumDec);
}

Currency Calcolo::Scontato(Currency valore) const {
    return PrezzoScontato(valore, piede.odScontoPag.toDouble(), testata.iNumDec);
}

} // namespace vatrel::footer
