#pragma once

#include "journal/movement_fields.h"
#include "journal/movement_tables.h"
#include "platform/database/database.h"
#include "platform/database/recordset.h"
#include "platform/value.h"

#include <optional>
#include <string>
#include <string_view>

// What a sound movement holds, column by column, for every column that the journal's readers use:
// the balances, the VAT registers, the due dates, the grouping by invoice and whatever joins the
// chart. Each rule says what a sound value is, never which values are known to be bad, and each
// reason names the column in the words of the closing boxes ("con conto 01-0A-02 che il piano dei
// conti non ha"), so that an import can put them after the line of its file. The journal's check
// and the imports read them here.

namespace vatrel::journal {

/// The detail rows of a movement in the order of RigReg, in one statement, each with what its
/// readers look up besides: RevCharge of its VAT code, and NelPiano (1 when the chart has the
/// row's account, else 0) with TipoNelPiano, the kind that the chart gives it. Neither name is a
/// column of the movement tables, so a copy of the row into the journal leaves them out.
TabrixRecordset LeggiRigheDelMovimento(TabrixDatabase& db, const TabelleMovimenti& tabelle,
                                       ChiaveMovimento chiave);

/// The VAT rows of a movement in the order of RigaIva, in one statement.
TabrixRecordset LeggiRigheIvaDelMovimento(TabrixDatabase& db, const TabelleMovimenti& tabelle,
                                          ChiaveMovimento chiave);

/// DareAvere: "D" or "A" alone, in either case, as the balances and the registers compare it
/// (case-blind, and on case-blind columns in SQL). "D " or NULL is neither.
bool IsLato(const Value& dareAvere);

/// Why a row's own account and kind are not sound, if they are not: "senza conto" when a part is
/// blank, "con conto non valido" when the code is not of the chart's form (IsCodiceDelPiano),
/// "con tipo di conto non valido" when the kind is not "1", "2" or "3" as it stands.
std::optional<std::string> DifettoDellaPartita(const Partita& partita);

/// What the chart says of an account: whether it has it, and under which kind.
struct VoceDelPiano {
    bool trovata = false;
    std::string tipo;
};

/// Why a sound account is still no account of the chart, if it is not: the chart lacks it, or
/// gives it another kind. The balances, the registers and the peers' ledgers all find the account
/// in the chart; one that it lacks would open a balance that no chart row names.
std::optional<std::string> DifettoNelPiano(const Partita& partita, const VoceDelPiano& voce);

/// Why the counterpart of a detail row, or the account of a VAT row, is not sound, if it is not.
/// Either may be left out, its code blank, whatever its kind says: a reader finds an account by its
/// code. When given it has the form and a kind, as the row's own account. Neither must be in the
/// chart: no reader keeps a total under either, looks it up, or joins the chart on it. The
/// balances, the due dates and the deductions go by the row's own account, which is checked against
/// the chart, and the counterpart and the VAT row's account only repeat an account of the same
/// movement for the user to read.
enum class ContoFacoltativo { Contropartita, ContoDellaRigaIva };
std::optional<std::string> DifettoDelContoFacoltativo(const Partita& partita,
                                                      ContoFacoltativo quale);

/// Why the header's Causale is not sound, if it is not: it is blank ("senza causale"), it is not
/// of printable ASCII characters as the table's codes are typed, or the table lacks it as coded.
/// The server's case-blind collation takes a fullwidth letter, or a code with a character that
/// shows nothing, for the plain code, and SQLite does not: only such codes find the same causal
/// on both.
std::optional<std::string> DifettoDellaCausale(std::string_view causale, bool inTabella);

/// The row's Importo in the company's currency when it is sound: a finite number, not NULL, with
/// no more decimals than the currency has, as the balances keep it. Else the reason:
/// "senza importo", "con importo non valido", "con importo oltre i decimali della moneta".
struct ImportoDellaRiga {
    std::optional<Currency> importo; ///< what could be read, even when it is finer than allowed
    std::optional<std::string> difetto;
};
ImportoDellaRiga LeggiImportoDellaRiga(const Value& importo, int decimali);

} // namespace vatrel::journal
