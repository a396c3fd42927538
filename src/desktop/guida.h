#pragma once

#include <string>
#include <string_view>

// The program's compiled help, shown by the viewer that the desktop has. Without one nothing
// happens.

namespace vatrel {

/// The ".chm" file that stands for the configured help file; empty when there is none.
std::string HelpFileChm(std::string_view helpFile);

/// Opens the help on a page inside the file; without one, on its contents.
void HelpArgomento(const std::string& file, std::string_view argomento = {});
void HelpContesto(const std::string& file, int contesto);
/// Opens the index, at the keyword if there is one.
void HelpIndice(const std::string& file, std::string_view parola = {});

} // namespace vatrel
