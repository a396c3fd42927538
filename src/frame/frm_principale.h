#pragma once

#include "formkit/form.h"

#include <QTimer>

#include <string>
#include <string_view>

namespace vatrel {

/// The form that is loaded first and unloaded last. It stays hidden until the program closes.
class frmPrincipale : public Form {
public:
    explicit frmPrincipale(FormKit& kit);

    /// Gives the focus to a form once the events now pending have run.
    void DaiFuocoDopo(std::string_view nomeForm);

    /// Only the program's end unloads this form: its own close button just hides it.
    void Termina();

    QLabel& lblChiusura;

private:
    bool Form_QueryUnload() override;
    void TimVarie_Timer();

    QTimer TimVarie_;
    std::string osNomeForm_;
    bool terminata_ = false;
};

} // namespace vatrel
