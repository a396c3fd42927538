#include "frame/task_form.h"

#include "desktop/schermo.h"
#include "formkit/carica_form.h"
#include "frame/frame.h"
#include "frame/messaggi.h"
#include "platform/text.h"

#include <QApplication>
#include <QScopedValueRollback>

#include <algorithm>

namespace vatrel {
namespace {

/// The title bar is the only place that names the task and the company, and a desktop cuts a title
/// that does not fit.
void makeRoomForCaption(Form& form) {
    constexpr int titleBarButtons = 140; // pixels
    QFont font = QApplication::font();
    font.setBold(true);
    const int caption = QFontMetrics{font}.horizontalAdvance(form.windowTitle()) + titleBarButtons;
    if (caption > form.sizeHint().width())
        form.setMinimumWidth(std::min(caption, SchermoCorrente().disponibile.width()));
}

} // namespace

TaskForm::TaskForm(Frame& frame, std::string_view name, std::string_view caption)
    : Form{frame.kit, name, caption}, frame_{frame} {}

void TaskForm::PassaA() {
    context().ggMenuClient.RegistraForm(Caption(), Name(), osKeySec);
}

bool TaskForm::runExclusively(const std::function<void()>& work) {
    if (!oiAbilRW || frame_.chiusura.lavoroInCorso)
        return false;
    const QScopedValueRollback holdsProgram{frame_.chiusura.lavoroInCorso, true};
    const QScopedValueRollback holdsForm{running_, true};
    work();
    return true;
}

void TaskForm::DatoErrato(TextBox& campo) {
    focusOn(campo);
    context().user.msgCom(
        {.psLabel = "Dato Errato", .pbSuona = context().gbSuonaMsg, .pvFontSize = 12});
}

void TaskForm::Form_Load() {
    loadOk_ = false;
    try {
        InizioCaricaForm(*this);
        if (runButton_ != nullptr)
            runButton_->setEnabled(oiAbilRW);
        Carica();
        FineCaricaForm(*this);
        makeRoomForCaption(*this);
        loadOk_ = true;
    } catch (...) {
        SegnalaErrore(kit(), Error::current(), Caption() + CRLF);
        frame_.chiusura.gbChiusuraInCorso = true;
    }
}

void TaskForm::Form_Unload() {
    if (!loadOk_)
        return;
    // Whatever becomes of the form's own unloading, the program must still be able to end.
    guarded([this] { Scarica(); });
    frame_.FormScaricata(*this);
}

} // namespace vatrel
