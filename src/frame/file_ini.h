#pragma once

#include "context/context.h"

#include <optional>
#include <string>

// Which ini files the program works with.

namespace vatrel {

/// Where to look for the program's ini file when the menu names none.
struct RicercaIni {
    std::string rigaComando; ///< its switch "I" comes first
    std::string psNomeIni = "Pelvar.ini";
    std::string psIniInstallazione = "/etc/PelvarInst.ini";
    std::string psCartella1; ///< with its final separator, like psCartella2
    std::string psCartella2;
};

/// The first of the places that has the file: the switch, the install ini, the two folders, the
/// user's configuration, then beside the program and in the current folder.
std::optional<std::string> CercaFileIni(const RicercaIni& ricerca);

/// Sets gsFileParametri from the program's ini, asking the user when it lists several. False, after
/// a message, when it names none.
bool ScegliFileParametri(Context& context);

/// Says that a key without which no database can be found is missing from the ini files.
void MsgIniNonCorretto(Context& context);

} // namespace vatrel
