#pragma once

#include "context/context.h"
#include "platform/currency.h"

#include <optional>
#include <string>
#include <string_view>

// Discounts, percentages, VAT and withholding tax. The sums are done in double, as in the other
// programs of the suite, which have to print the same figures.

namespace vatrel {

/// A cascade such as "10+5-3": "+" is a further discount, "-" a surcharge. Empty is valid.
bool ValidaSconto(std::string_view sconto);

struct ScontoComposto {
    double percentuale = 0;
    bool nonValido = false; ///< the text was no cascade, and the percentage is the base
};

/// The one percentage that equals the base followed by the cascade; unrounded without decimals.
ScontoComposto CalcScontoComposto(std::string_view sconto, double base,
                                  std::optional<int> decimali);

/// Rounded to the nearest; away from zero with fewer than two decimals, as the VAT on Lire was,
/// or when the user has asked for that ("ArrotIvaEuro").
Currency CalcPercentuale(const Context& context, Currency importo, double percentuale,
                         int decimali);

/// The taxable part of an amount that includes VAT. It is rounded down when its own VAT would
/// otherwise take the total above the amount; a total below the amount is left so.
double ScorporoIva(const Context& context, double importo, double aliquota, int decimali);
Currency ScorporoIva(const Context& context, Currency importo, double aliquota, int decimali);

/// The price less the discount, rounded to the nearest; without decimals, to eight.
double PrezzoScontato(double prezzo, double sconto, std::optional<int> decimali);
Currency PrezzoScontato(Currency prezzo, double sconto, int decimali);

/// The quantity times PrezzoScontato, with no further rounding.
double ImportoScontato(double prezzo, double quantita, double sconto, std::optional<int> decimali);

/// A withholding rate of 100 or more is a code: 2350.25 is 23.50% of 25% of the amount.
struct AliquotaComposta {
    double aliquota = 0;
    double quota = 100;
};

AliquotaComposta SeparaAliquota(double codice);

struct Ritenuta {
    Currency imponibile; ///< the part of the amount that is subject to the rate
    double importo = 0;  ///< not rounded
};

/// The withholding tax at a plain rate or at a compound code.
Ritenuta CalcRitenuta(Currency importo, double aliquota, int decimali);

/// "A" for "D", and "D" for anything else.
std::string InvertiSegno(std::string_view segno);

/// The key of a cost centre with its competence; both may be empty.
std::string ChiaveCdcComp(std::string_view psCentroDiCosto, std::string_view psCompetenza);

} // namespace vatrel
