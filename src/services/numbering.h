#pragma once

#include "context/context.h"

#include <string_view>

namespace vatrel {

/// A sequence of numbers: the field of a table whose key is Anno and that field.
struct Numerazione {
    int anno = 0;
    std::string_view tabella;
    std::string_view campo;
    /// One sequence over all years, started afresh only at the year "Coge.AnnoAzzera".
    bool traAnni = false;
    /// How a box names a row of the table, before its year and number.
    std::string_view oggetto = "Movimento";
};

/// Holds the table's numbering until the transaction ends. The key alone would not do: it lets two
/// years share a number, and a desk that waits on the rows of others can lose more than ten times
/// running.
void AttendiTurno(TabrixDatabase& db, std::string_view tabella);

/// One more than the highest number stored; 1 when there is none. Only a whole number within the
/// range of a number counts: another program may have left a text, a fraction or a larger number
/// in the file database's column, and no number could follow any of them.
///
/// When no number is left to give, it raises an error for which NumerazioneEsaurita holds, whose
/// description names the record that holds the last number. The caller's run ends there: every
/// later row of the table would meet the same end.
///
/// Call it INSIDE the transaction that stores the row. The desks of this program then draw a
/// table's numbers in turn, each until its transaction ends, and never get the same one. Within
/// one Transaction the turn is taken once, and a number stored as it was given, through the two
/// functions below, spares the next one the look for the highest.
int ProssimoNumero(Context& context, const Numerazione& numerazione);

/// The error raised when a sequence has no number left to give.
bool NumerazioneEsaurita(const Error& errore);

/// Stores the new row of the sequence and gives the number that it was stored under. When the
/// number in the field is taken, as it may be by another program of the suite that wrote meanwhile,
/// the sequence looks again for its highest number and the row is tried under the one after it, up
/// to ten times. A taken number is no failure, so the open transaction goes on. It tells the
/// numbering what went in.
int UpdateNoKeyDoppia(Context& context, PendingRow& riga, const Numerazione& numerazione);

/// Tells the numbering that the row, stored otherwise, went in under the number in its field.
void NumeroScritto(Context& context, const PendingRow& riga, const Numerazione& numerazione);

} // namespace vatrel
