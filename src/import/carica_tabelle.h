#pragma once

#include "import/importazione.h"

namespace vatrel {

/// Loads the run's open file as a tables file (see docs/FILE_FORMATS.md): rows for any table of the
/// company's books, each stored by itself. A row whose key is taken is left out, unless a rule in
/// the common database's Appoggio has it update the row that is there.
///
/// The file names tables and fields but never writes SQL: names come from the catalogue, and values
/// are bound. It may not name the journal's tables or the balances, which only the transfer writes.
///
/// Gives false when, after a problem, the user chose not to go on. Whatever ends it, the run's
/// report says how many rows each table received, and the run knows which lines they came from.
bool CaricaTabelle(Importazione& importazione);

} // namespace vatrel
