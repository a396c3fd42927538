#pragma once

#include "platform/currency.h"
#include "platform/date.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers and dates as Italian users and their files write them, whatever the process locale.
//
// The comma is the decimal separator. Points that set off groups of three digits are grouping
// (1.234 and 1.234,50); any other single point is decimal (1.07, 12.50, 0.125). An empty text
// is 0. Dates are day first: d/m/yyyy with "/", "-" or ".", dd/mm/yy and ddmmyyyy; a year has two
// digits or four.
//
// In… raises error 13 for a text that is no number or date and error 6 for a number that does not
// fit; ProvaIn… gives no value instead. A whole number takes no fraction; the surplus decimals of
// an amount are rounded, halves to even.

namespace vatrel {

int InIntero(std::string_view testo); ///< within 16 bits
int InLong(std::string_view testo);   ///< within 32 bits
float InSingolo(std::string_view testo);
double InDoppio(std::string_view testo);
Currency InValuta(std::string_view testo);
/// An empty text is no date.
std::optional<Date> InData(std::string_view testo);

std::optional<int> ProvaInIntero(std::string_view testo);
std::optional<int> ProvaInLong(std::string_view testo);
std::optional<double> ProvaInDoppio(std::string_view testo);
std::optional<Currency> ProvaInValuta(std::string_view testo);
std::optional<Date> ProvaInData(std::string_view testo);

/// The nearest 32-bit integer, halves to even.
int InLong(double valore);

/// The shortest text that reads back as the number: "1234,5".
std::string NumeroInTesto(double numero);
std::string NumeroInTesto(Currency importo);
template <std::integral Integer>
std::string NumeroInTesto(Integer numero) {
    return std::to_string(numero);
}

/// With groups of thousands and exactly so many decimals: "1.234,50".
std::string FormattaNumero(Currency importo, int decimali);
std::string FormattaNumero(std::int64_t numero);

} // namespace vatrel
