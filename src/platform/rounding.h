#pragma once

#include "platform/currency.h"

#include <string_view>

namespace vatrel {

/// The rounding modes, under the letters that the tables store.
enum class Arrotondamento : char {
    Vicino = 'A',    ///< to the nearest, halves away from zero
    Tronca = 'T',    ///< toward zero
    Superiore = 'S', ///< up, toward plus infinity
    Inferiore = 'I', ///< down, toward minus infinity
};

/// The mode of a stored letter; "5", an empty text and any unknown letter round to the nearest.
Arrotondamento ArrotondamentoDaLettera(std::string_view lettera);

/// Rounds to a multiple of passo × 10^esponente, so (1, -2) gives cents; a step of 0 leaves the
/// value. Binary noise is removed first: 1.005 gives 1.01, and rounding 1.10 up leaves it alone.
double Arrotonda(double valore, Arrotondamento modo, double passo, int esponente = 0);

/// Rounds to so many decimals and gives the amount.
Currency ArrotondaImporto(double valore, Arrotondamento modo, int decimali);
Currency ArrotondaImporto(Currency valore, Arrotondamento modo, int decimali);

/// -1, 0 or 1 as the first value is less than, equal to or greater than the second, once both are
/// rounded to 10^esponente. Amounts of type Currency are exact and compare with their operators.
int ConfrontaValori(double primo, double secondo, int esponente = -8);

/// The quotient; 0 when the divisor is 0.
double Quoziente(double dividendo, double divisore);

} // namespace vatrel
