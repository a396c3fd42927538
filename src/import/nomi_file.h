#pragma once

#include <string>
#include <string_view>

// The names of the files to import, and what becomes of them.

namespace vatrel {

/// The file of this name or, failing that, one beside it whose name differs only in case, as the
/// programs that write these files make no difference. With neither, the name itself.
std::string TrovaFile(std::string_view nome);

/// The tables file that goes with a movement file: MovPN1.txt has MovPN1Tab.txt.
std::string NomeFileTabelle(std::string_view fileMovimenti);

/// Renames an imported file from ".txt" to ".trasf". The file that an earlier import left under
/// that name is kept as ".1.trasf", ".2.trasf" and so on. Raises when a name cannot be changed.
void SegnaTrasferito(const std::string& percorso);

/// Puts the year and month of a payroll file between the last "-" of its own name and its
/// extension. A name without "-" gains one, unless only the base name is wanted.
std::string TogliAnnoMese(std::string_view psFileEstrae, bool pbBase, std::string_view psAnnoMese);

} // namespace vatrel
