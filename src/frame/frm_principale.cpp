#include "frame/frm_principale.h"

#include <QVBoxLayout>

namespace vatrel {

frmPrincipale::frmPrincipale(FormKit& kit)
    : Form{kit, "frmPrincipale", "Form Principale del programma"}, lblChiusura{newLabel(
                                                                       "Chiusura in corso")} {
    QFont grande = lblChiusura.font();
    grande.setPointSize(24);
    grande.setBold(true);
    lblChiusura.setFont(grande);

    auto* layout = new QVBoxLayout{this};
    layout->setContentsMargins(48, 32, 48, 32);
    layout->addWidget(&lblChiusura, 0, Qt::AlignCenter);

    TimVarie_.setSingleShot(true);
    TimVarie_.setInterval(1);
    TimVarie_.callOnTimeout([this] { guarded([this] { TimVarie_Timer(); }); });
}

void frmPrincipale::DaiFuocoDopo(std::string_view nomeForm) {
    osNomeForm_ = nomeForm;
    TimVarie_.start();
}

void frmPrincipale::TimVarie_Timer() {
    if (const auto posizione = kit().Forms.IndiceForm(osNomeForm_))
        kit().Forms[*posizione].SetFocus();
}

void frmPrincipale::Termina() {
    terminata_ = true;
    Unload();
}

bool frmPrincipale::Form_QueryUnload() {
    hide();
    return terminata_;
}

} // namespace vatrel
