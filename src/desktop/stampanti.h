#pragma once

#include <string>
#include <vector>

namespace vatrel {

/// The printers as this user's session sees them.
struct Stampanti {
    std::vector<std::string> installate;
    std::string predefinita; ///< empty when none is the default
    int sessione = 0;        ///< SessioneTS
};

Stampanti StampantiDiSistema();

/// The name of the system's default printer; empty when there is none.
std::string StampanteCorrente();

} // namespace vatrel
