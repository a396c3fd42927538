#include "platform/codice_conto.h"

#include "platform/text.h"

#include <algorithm>

namespace vatrel {
namespace {

bool isCodeCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

/// The width of the chart's key columns.
constexpr std::size_t longestPart = 10;

bool isCodePart(std::string_view part) {
    return part.size() == 2 && std::ranges::all_of(part, isCodeCharacter);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string CodiceConto::testo() const {
    return gruppo + "-" + mastro + "-" + conto;
}

bool operator==(const CodiceConto& a, const CodiceConto& b) {
    return sameText(a.gruppo, b.gruppo) && sameText(a.mastro, b.mastro) &&
           sameText(a.conto, b.conto);
}

bool IsVuoto(const CodiceConto& codice) {
    return IsVuoto(codice.gruppo) && IsVuoto(codice.mastro) && IsVuoto(codice.conto);
}

bool IsCompleto(const CodiceConto& codice) {
    return !IsVuoto(codice.gruppo) && !IsVuoto(codice.mastro) && !IsVuoto(codice.conto);
}

bool IsParteDiCodice(std::string_view parte, ParteDelCodice quale) {
    if (quale != ParteDelCodice::Conto)
        return isCodePart(parte);
    return parte.size() >= 2 && parte.size() <= longestPart &&
           std::ranges::all_of(parte, isCodeCharacter);
}

bool IsCodiceDelPiano(const CodiceConto& codice) {
    return IsParteDiCodice(codice.gruppo, ParteDelCodice::Gruppo) &&
           IsParteDiCodice(codice.mastro, ParteDelCodice::Mastro) &&
           IsParteDiCodice(codice.conto, ParteDelCodice::Conto);
}

bool IsTipoPartita(std::string_view tipo) {
    return tipo == TipoPartita::generale || tipo == TipoPartita::fornitore ||
           tipo == TipoPartita::cliente;
}

CodiceConto SeparaConto(std::string_view codice) {
    const std::size_t passo = codice.find('-') == std::string_view::npos ? 2 : 3;
    return {left(codice, 2), mid(codice, 1 + passo, 2), mid(codice, 1 + 2 * passo)};
}

std::string FormattaCodice(std::string_view testo) {
    const std::string typed = trim(testo);
    const CodiceConto codice = SeparaConto(typed);
    // Six letters without a digit are the start of a name, typed for the look-up.
    const bool isCode =
        isCodePart(codice.gruppo) && isCodePart(codice.mastro) && isCodePart(codice.conto) &&
        (typed == codice.testo() || (typed.size() == 6 && std::ranges::any_of(typed, isDigit)));
    return isCode ? codice.testo() : std::string{testo};
}

} // namespace vatrel
