#pragma once

#include "formkit/frm_in_elab.h"
#include "platform/user_interface.h"

#include <QElapsedTimer>
#include <QObject>

#include <memory>
#include <string>

namespace vatrel {

/// Drives frmInElab. A run works on the windows' own thread, so each repaint lets the pending
/// events run; meanwhile keys and clicks are thrown away, except those for a box that the run has
/// opened.
class QtAvanzamento : public QObject, public VelkAvanzamento {
public:
    explicit QtAvanzamento(FormKit& kit) : kit_{kit} {}
    ~QtAvanzamento() override;

    void Avvia(std::string_view titolo, std::string_view testo) override;
    void ImpostaTotale(int totale) override;
    void Passo(int fatti, std::string_view testo) override;
    void Termina() final;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();
    void repaintIfDue();

    FormKit& kit_;
    std::unique_ptr<frmInElab> form_; ///< null unless started
    QElapsedTimer sinceRepaint_;
    std::string titolo_;
    std::string testo_;
    int fatti_ = 0;
    int totale_ = 0;
};

} // namespace vatrel
