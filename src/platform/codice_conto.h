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

/// Every part is one that the chart could hold in its key: not empty, UTF-8, and without a blank
/// (see isBlank) before, inside or after it. The chart, the journal and the balances find an
/// account by its three parts as they stand, so "07" followed by a no-break space is another
/// account than "07", which nobody could type or see.
bool IsCodiceDelPiano(const CodiceConto& codice);
bool IsParteDiCodice(std::string_view parte);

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
