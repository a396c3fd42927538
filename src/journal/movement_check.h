#pragma once

#include "context/context.h"
#include "journal/causal.h"
#include "journal/invoice_header.h"
#include "journal/movement_fields.h"
#include "journal/movement_tables.h"
#include "platform/currency.h"
#include "platform/database/recordset.h"
#include "platform/date.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The journal takes a movement only when every column that its readers use holds a sound value,
// as sound_movement.h describes them: a registration date of the calendar, a causal of the table,
// an invoice reference that a reader can follow, debits equal to its credits, and rows each on an
// account of the chart under its kind, on a side that is D or A, with an amount to the company's
// decimals. The posting composes sound movements, but the work archive is also written by the
// imports and by other programs, so each writer and the transfer ask the same question here.

namespace vatrel::journal {

/// One reason why a movement may not enter the journal, about the whole of it or one of its rows.
struct Motivo {
    int riga = 0;      ///< RigReg of the detail row, or RigaIva of the VAT row, that it is about
    std::string testo; ///< in Italian, e.g. "non quadra", "senza data", "senza conto"
    bool iva = false;  ///< about a VAT row
    /// "non quadra", "riga 2 senza conto", "riga IVA 1 con conto non valido"
    std::string frase() const;
};

/// The header's DataReg as the journal reads it, whoever asks: the balances date their last update
/// by it, and the registers and the year go by it. None when it holds no day of the calendar: a day
/// before it (see IsVuoto), or whatever the file database keeps in its place that is no date.
std::optional<Date> DataDellaRegistrazione(const Record& testata);

/// A condition on a registration date column, in SQL that both engines take, that holds when the
/// column keeps a date that SQL compares as the journal reads it, and is false, never NULL, for any
/// other value that is not NULL. The server keeps only dates in the column, each equal to itself as
/// a date. The file database keeps whatever another program wrote and compares it as a text, in
/// which "31/12/2026" or "2026-12-31 23:59:59" sorts after 2026-12-31; there only the form that
/// this program stores, "2026-12-31", holds it: the engine's own date function gives back just such
/// a text, of a month of the calendar and a day up to 31, and a day that the month has is checked
/// besides (29 February aside, which is left to the journal's reading).
std::string SqlDataConfrontabile(std::string_view colonna);

/// "non trasferibile (Campo MovPnDettFatt.Importo: Overflow)": the reason of a movement that holds
/// a value which cannot be read as its column's type, or which the database will not store, with
/// the error that names the field.
std::string MotivoNonTrasferibile(const Error& errore);

/// "con riferimento alla fattura non valido (AnnoFat)": the reason of a header whose AnnoFat and
/// NumRifFat name no invoice that a reader could follow, naming the column at fault.
std::string MotivoDelRiferimento(const RiferimentoFattura& riferimento);

/// "con chiave non valida (NumReg)": the reason of a header whose Anno or NumReg holds no whole
/// number (see LeggiChiaveScritta), naming the column at fault.
std::string MotivoDellaChiave(const ChiaveScritta& chiave);

/// Why a movement may not enter the journal, and its totals.
struct Difetto {
    ChiaveMovimento chiave;
    /// Anno and NumReg as they are stored, when they name no key (see LeggiChiaveScritta).
    std::string chiaveScritta;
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

/// Reads the movement's header, its rows, its VAT rows and its causal from the given family of
/// tables (inside the caller's transaction, if any); no value when it may enter the journal.
std::optional<Difetto> DifettoDelMovimento(Context& context, const TabelleMovimenti& tabelle,
                                           ChiaveMovimento chiave);

/// A movement read already, as the check needs it.
struct MovimentoLetto {
    const Record& testata;
    const TabrixRecordset& righe;    ///< by LeggiRigheDelMovimento
    const TabrixRecordset& righeIva; ///< by LeggiRigheIvaDelMovimento
    const Causale& causale;          ///< LeggiCausale of the header's Causale
};

/// What the check finds in a movement read already: its totals always, and in `motivi` why it may
/// not enter, of which there are none when it may. It raises only when the database does: a field
/// that cannot be read is a defect of the movement. A row whose side is neither D nor A counts in
/// neither total.
Difetto EsaminaMovimento(const Context& context, const MovimentoLetto& movimento);

} // namespace vatrel::journal
