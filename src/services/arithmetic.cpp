#include "services/arithmetic.h"

#include "platform/conversions.h"
#include "platform/rounding.h"
#include "platform/text.h"
#include "platform/value.h"

#include <cmath>

namespace vatrel {
namespace {

constexpr std::string_view segni = "+-";

double AlPiuVicino(double valore, int decimali) {
    return Arrotonda(valore, Arrotondamento::Vicino, 1, -decimali);
}

/// VAT is rounded in the treasury's favour instead of to the nearest.
bool IvaPerEccesso(const Context& context, int decimali) {
    return decimali < 2 || IsSi(context.gsArrotIvaEuro);
}

/// One term of a cascade, with its sign; a sign alone counts for nothing.
std::optional<double> ValoreTermine(std::string_view termine) {
    const bool conSegno = segni.find(termine.front()) != std::string_view::npos;
    const auto valore = ProvaInDoppio(trim(termine.substr(conSegno ? 1 : 0)));
    return valore && termine.front() == '-' ? -*valore : valore;
}

} // namespace

bool ValidaSconto(std::string_view sconto) {
    bool dopoUnSegno = false;
    for (const char carattere : sconto) {
        if (carattere == ' ')
            continue;
        const bool segno = segni.find(carattere) != std::string_view::npos;
        const bool cifra = (carattere >= '0' && carattere <= '9') || carattere == ',';
        if (segno ? dopoUnSegno : !cifra)
            return false;
        dopoUnSegno = segno;
    }
    return true;
}

ScontoComposto CalcScontoComposto(std::string_view sconto, double base,
                                  std::optional<int> decimali) {
    if (IsVuoto(sconto))
        return {.percentuale = base};
    const ScontoComposto rifiutato{.percentuale = base, .nonValido = true};
    if (!ValidaSconto(sconto))
        return rifiutato;

    if (sconto.back() == ',')
        sconto.remove_suffix(1);
    double composto = base;
    while (!sconto.empty()) {
        const std::string_view termine = sconto.substr(0, sconto.find_first_of(segni, 1));
        const auto valore = ValoreTermine(termine);
        if (!valore)
            return rifiutato;
        composto = 100 - (100 - composto) * (100 - *valore) / 100;
        sconto.remove_prefix(termine.size());
    }
    if (!std::isfinite(composto))
        return rifiutato;
    return {.percentuale = decimali ? AlPiuVicino(composto, *decimali) : composto};
}

Currency CalcPercentuale(const Context& context, Currency importo, double percentuale,
                         int decimali) {
    auto modo = Arrotondamento::Vicino;
    if (IvaPerEccesso(context, decimali))
        modo = importo.isNegative() ? Arrotondamento::Inferiore : Arrotondamento::Superiore;
    return ArrotondaImporto(importo.toDouble() * percentuale / 100, modo, decimali);
}

double ScorporoIva(const Context& context, double importo, double aliquota, int decimali) {
    if (aliquota == 0)
        return importo;
    if (aliquota + 100 == 0)
        throw Error{errors::divisionByZero, "Divisione per zero"};

    const double esatto = importo * 100 / (aliquota + 100);
    if (!IvaPerEccesso(context, decimali)) {
        const Currency imponibile = ArrotondaImporto(esatto, Arrotondamento::Vicino, decimali);
        const Currency ivato =
            imponibile + CalcPercentuale(context, imponibile, aliquota, decimali);
        if (ConfrontaValori(ivato.toDouble(), importo) <= 0)
            return imponibile.toDouble();
    }
    return Arrotonda(esatto, Arrotondamento::Tronca, 1, -decimali);
}

Currency ScorporoIva(const Context& context, Currency importo, double aliquota, int decimali) {
    // A double would not give the largest amounts back to the last decimal.
    if (aliquota == 0)
        return importo;
    return Currency::fromDouble(ScorporoIva(context, importo.toDouble(), aliquota, decimali));
}

double PrezzoScontato(double prezzo, double sconto, std::optional<int> decimali) {
    return AlPiuVicino(prezzo - prezzo * sconto / 100, decimali.value_or(8));
}

Currency PrezzoScontato(Currency prezzo, double sconto, int decimali) {
    return Currency::fromDouble(PrezzoScontato(prezzo.toDouble(), sconto, decimali));
}

double ImportoScontato(double prezzo, double quantita, double sconto, std::optional<int> decimali) {
    return quantita * PrezzoScontato(prezzo, sconto, decimali);
}

AliquotaComposta SeparaAliquota(double codice) {
    const double intera = std::floor(codice);
    // Only the four decimals count, also when rounding them would carry into the units.
    const double centesimi = std::fmod(AlPiuVicino((codice - intera) * 10'000, 0), 10'000);
    return {.aliquota = AlPiuVicino(intera / 100, 2),
            .quota = centesimi == 0 ? 100 : AlPiuVicino(centesimi / 100, 2)};
}

Ritenuta CalcRitenuta(Currency importo, double aliquota, int decimali) {
    if (ConfrontaValori(aliquota, 100) < 0)
        return {.imponibile = importo, .importo = importo.toDouble() * aliquota / 100};

    const AliquotaComposta composta = SeparaAliquota(aliquota);
    const Currency imponibile = ArrotondaImporto(importo.toDouble() * composta.quota / 100,
                                                 Arrotondamento::Vicino, decimali);
    return {.imponibile = imponibile, .importo = imponibile.toDouble() * composta.aliquota / 100};
}

std::string InvertiSegno(std::string_view segno) {
    return sameText(segno, "D") ? "A" : "D";
}

std::string ChiaveCdcComp(std::string_view psCentroDiCosto, std::string_view psCompetenza) {
    return concat("C", psCentroDiCosto, "D", psCompetenza);
}

} // namespace vatrel
