#pragma once

#include <string>
#include <string_view>

// The program's compiled help, shown by the viewer that the desktop has. Without one nothing
// happens.

namespace vatrel {

/// The ".chm" file that stands for the configured help file; empty when there is none.
std::string HelpFileChm(std::string_view helpFile);

/// Opens the help on its contents.
void HelpArgomento(const std::string& file);
void HelpContesto(const std::string& file, int contesto);
void HelpIndice(const std::string& file);

} // namespace vatrel
