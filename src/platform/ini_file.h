#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Ini files. Names of sections and keys ignore case. A value is the rest of its line, less the
// blanks at its ends: ";", "," and "\" mean nothing in it. A file that cannot be read has no keys.

namespace vatrel {

/// The key's value; a key that is present but empty is found.
std::optional<std::string> LeggiIniFile(std::string_view sezione, std::string_view chiave,
                                        const std::string& file);

/// The same from the program's ini file, else from the parameters file.
std::optional<std::string> LeggiIniDueFile(std::string_view sezione, std::string_view chiave,
                                           const std::string& fileIni,
                                           const std::string& fileParametri);

/// Every key of a section with its value, in the file's order.
std::vector<std::pair<std::string, std::string>> LeggiSezioneIni(std::string_view sezione,
                                                                 const std::string& file);

/// A change keeps every other line and replaces the file in one step, so that a reader never sees
/// half of it. False when the file could not be written; a name or value that would break the
/// file's layout raises error 5.
[[nodiscard]] bool ScriviIniFile(std::string_view sezione, std::string_view chiave,
                                 std::string_view valore, const std::string& file);
[[nodiscard]] bool CancellaChiaveIni(std::string_view sezione, std::string_view chiave,
                                     const std::string& file);
[[nodiscard]] bool CancellaSezioneIni(std::string_view sezione, const std::string& file);

} // namespace vatrel
