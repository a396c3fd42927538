#pragma once

#include "formkit/form.h"

#include <string_view>

namespace vatrel {

/// The small window that stays on the screen while a database opens or a form loads. The program's
/// one is FormKit::FormConn.
class frmConn : public Form {
public:
    explicit frmConn(FormKit& kit);

    /// Shows the window under this caption, painted before the work that follows blocks it.
    void Mostra(std::string_view caption);

    QLabel& imgLogo;
    QLabel& imgAccess;
    QLabel& labTitolo;
    QLabel& labVersione;
    QLabel& LabDataVer;
    QLabel& txtNomeDb;
};

/// Loads the connection window and gives it the suite's version, without showing it.
void MostraVersione(FormKit& kit, bool mostraAccess);

} // namespace vatrel
