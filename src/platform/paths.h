#pragma once

#include <string>
#include <string_view>

// Paths as the suite's settings write them: "\" is a separator like "/".

namespace vatrel {

/// The path as this system takes it.
std::string nativePath(std::string_view configured);

/// Begins with a separator, or with a drive letter and a colon.
bool isAbsolutePath(std::string_view configured);

bool EsisteFile(std::string_view percorso);

/// The suite's folder in the user's configuration, without a final separator.
std::string CartellaPredefinita();

/// A relative name is completed with the folder, and a relative folder with the drive.
std::string CompletaPercorso(std::string_view nome, std::string_view drive,
                             std::string_view cartella);

} // namespace vatrel
