#pragma once

#include <string>
#include <string_view>

namespace vatrel {

/// An account of the chart. Two codes are equal without regard to case.
struct CodiceConto {
    std::string gruppo;
    std::string mastro;
    std::string conto;

    /// "GG-MM-CC".
    std::string testo() const;

    friend bool operator==(const CodiceConto& a, const CodiceConto& b);
};

/// All three parts are blank.
bool IsVuoto(const CodiceConto& codice);
/// None of them is.
bool IsCompleto(const CodiceConto& codice);

/// The form of an account code, the one in which the look-up and the forms lay it out: a group
/// and a mastro of two ASCII letters or digits each, and an account of two to ten of them, the
/// width of the chart's key. The chart, the journal and the balances find an account by its three
/// parts, and the server compares them under a collation that takes a fullwidth digit for the plain
/// one and passes over a character that shows nothing, while SQLite compares them byte by byte;
/// only codes of this form name the same account on both, and only they can be typed and seen as
/// they are. So "07" followed by a no-break space, a braille blank or a combining accent is no
/// code.
bool IsCodiceDelPiano(const CodiceConto& codice);

/// The three parts of a code, for a part that stands in a column of its own.
enum class ParteDelCodice { Gruppo, Mastro, Conto };
/// The part has the form that IsCodiceDelPiano asks of it.
bool IsParteDiCodice(std::string_view parte, ParteDelCodice quale);

/// The kinds of account, as the tables store them.
namespace TipoPartita {
inline constexpr const char* generale = "1";
inline constexpr const char* fornitore = "2";
inline constexpr const char* cliente = "3";
} // namespace TipoPartita

/// One of the three kinds, as it stands: the balances keep an account's totals under its kind, so
/// "1 " would open a second balance beside that of "1".
bool IsTipoPartita(std::string_view tipo);

/// Cuts "GGMMCC" or "GG-MM-CC"; the account takes all that follows the mastro. Never fails.
CodiceConto SeparaConto(std::string_view codice);

/// Lays a typed account code out as "GG-MM-CC"; a text that is no code stays as it is.
std::string FormattaCodice(std::string_view testo);

} // namespace vatrel
