#pragma once

#include "formkit/form.h"
#include "formkit/ris_vid.h"

#include <string_view>
#include <vector>

// The windows of a print. No task of this program prints, so none of them opens these.

namespace vatrel {

/// The print windows share one screen ratio, the ini key "StaVid".
class FormStampa : public Form {
protected:
    FormStampa(FormKit& kit, std::string_view name, std::string_view caption);

    void Form_Load() override;

    std::vector<ControlloEscluso> esclusi_;
};

/// The destination of a print.
class FrmSceltaStam : public FormStampa {
public:
    /// The field of the account that the print is e-mailed to.
    static constexpr int txtContoEmail = 1520;

    explicit FrmSceltaStam(FormKit& kit);
};

/// The print on the screen.
class FrmVStampa : public FormStampa {
public:
    explicit FrmVStampa(FormKit& kit);
};

/// Stays on the screen while a print is made.
class frmStampaInCorso : public FormStampa {
public:
    explicit frmStampaInCorso(FormKit& kit);

    QLabel& picStampa; ///< keeps its size at any screen ratio
};

} // namespace vatrel
