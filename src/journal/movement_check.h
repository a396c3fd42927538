#pragma once

#include "context/context.h"
#include "journal/invoice_header.h"
#include "journal/movement_tables.h"
#include "platform/currency.h"
#include "platform/database/recordset.h"
#include "platform/date.h"

#include <optional>
#include <string>
#include <vector>

// The journal takes a movement only when it has a registration date and a causal, its debits equal
// its credits, and every row is on an account and a kind that the chart could hold, with an amount
// to the company's decimals, as the balances keep it. The posting composes sound movements, but the
// work archive is also written by the imports and by other programs, so each writer and the
// transfer ask the same question here.

namespace vatrel::journal {

/// One reason why a movement may not enter the journal, about the whole of it or one of its rows.
struct Motivo {
    int riga = 0;      ///< RigReg of the row that it is about; 0 for the movement
    std::string testo; ///< in Italian, e.g. "non quadra", "senza data", "senza conto"
    /// "non quadra", "riga 2 senza conto"
    std::string frase() const;
};

/// Why a movement may not enter the journal: its debits and credits differ, it has no date (none
/// that can be read, or one before 1900) or no causal, or one of its rows is on no account, on a
/// code with a blank of any kind (see isBlank) around or inside a part, on a kind other than "1",
/// "2" and "3", or has an amount finer than the company's currency.
struct Difetto {
    ChiaveMovimento chiave;
    Date DataReg;
    Currency dare; ///< the totals of its rows in the company's currency (Importo)
    Currency avere;
    /// In the order that the closing box gives them; none when the movement may enter.
    std::vector<Motivo> motivi;
    /// AnnoFat and NumRifFat of its header: the invoice that it books, if any.
    ChiaveFattura fattura;
    /// Of the company's currency; the totals show more only when they have more.
    int decimali = 2;
    /// False when the rows could not be added up, or were never read.
    bool totaliNoti = true;

    /// "non quadra, senza causale, riga 2 senza conto"
    std::string motivo() const;
    /// The whole sentence for a closing box: number, date, reason, and the debit and credit totals
    /// when they are known.
    std::string testo() const;
    /// "dare 100,00, avere 100,0050": shown to the decimal that they have, so that no difference
    /// hides in the rounding.
    std::string totali() const;
};

/// Reads the movement's header and detail rows from the given family of tables (inside the
/// caller's transaction, if any); no value when it may enter the journal.
std::optional<Difetto> DifettoDelMovimento(Context& context, const TabelleMovimenti& tabelle,
                                           ChiaveMovimento chiave);

/// The same, of a header and detail rows already read. A header without rows has nothing to enter.
std::optional<Difetto> DifettoDelMovimento(const Context& context, const Record& testata,
                                           const TabrixRecordset& righe);

/// What the check finds in a movement read already: its totals always, and in `motivi` why it may
/// not enter, of which there are none when it may. It raises only when the database does: a field
/// that cannot be read is a defect of the movement.
Difetto EsaminaMovimento(const Context& context, const Record& testata,
                         const TabrixRecordset& righe);

} // namespace vatrel::journal
