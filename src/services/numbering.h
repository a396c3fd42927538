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
};

/// Holds the table's numbering until the transaction ends. The key alone would not do: it lets two
/// years share a number, and a desk that waits on the rows of others can lose more than ten times
/// running.
void AttendiTurno(TabrixDatabase& db, std::string_view tabella);

/// One more than the highest number stored; 1 when there is none.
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

/// Stores the new row and gives the number that it was stored under. While the number in the field
/// is taken, as it may be by another program of the suite, the next is tried, up to ten times. A
/// taken number is no failure, so the open transaction goes on. The one with the context tells the
/// numbering what went in.
int UpdateNoKeyDoppia(Context& context, PendingRow& riga, std::string_view campo);
int UpdateNoKeyDoppia(PendingRow& riga, std::string_view campo);

/// Tells the numbering that the row, stored otherwise, went in under the number in its field.
void NumeroScritto(Context& context, const PendingRow& riga, std::string_view campo);

} // namespace vatrel
