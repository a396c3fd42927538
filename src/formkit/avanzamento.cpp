#include "formkit/avanzamento.h"

#include "platform/text.h"

#include <QApplication>

namespace vatrel {
namespace {

constexpr int repaintIntervalMs = 50;

bool isUserInput(const QEvent& event) {
    switch (event.type()) {
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return event.isInputEvent();
    }
}

} // namespace

QtAvanzamento::~QtAvanzamento() {
    Termina();
}

void QtAvanzamento::Avvia(std::string_view titolo, std::string_view testo) {
    titolo_ = titolo;
    testo_ = testo;
    fatti_ = 0;
    totale_ = 0;
    if (!form_) {
        // The run's own form stays behind its progress whatever the user clicks, or it would look
        // ready while it takes no input.
        const Form* owner = kit_.Forms.ActiveForm();
        form_ = std::make_unique<frmInElab>(kit_);
        keepAbove(*form_, owner);
        QApplication::instance()->installEventFilter(this);
    }
    update();
    form_->Show();
    form_->Refresh();
    sinceRepaint_.start();
}

void QtAvanzamento::ImpostaTotale(int totale) {
    totale_ = totale;
    if (form_)
        update();
}

void QtAvanzamento::Passo(int fatti, std::string_view testo) {
    fatti_ = fatti;
    if (!testo.empty())
        testo_ = testo;
    repaintIfDue();
}

void QtAvanzamento::Termina() {
    if (!form_)
        return;
    // What was typed during the run must not answer the box that reports its end.
    QApplication::processEvents();
    QApplication::instance()->removeEventFilter(this);
    form_->Unload();
    form_.reset();
}

void QtAvanzamento::update() {
    const bool soloTitolo = testo_.empty() || sameText(testo_, titolo_);
    form_->Aggiorna(soloTitolo ? titolo_ : trim(titolo_ + "\n" + testo_), fatti_, totale_);
}

void QtAvanzamento::repaintIfDue() {
    if (!form_ || !sinceRepaint_.hasExpired(repaintIntervalMs))
        return;
    update();
    QApplication::processEvents();
    sinceRepaint_.start();
}

bool QtAvanzamento::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType() || !isUserInput(*event))
        return false;
    if (static_cast<QWidget*>(watched)->window() == QApplication::activeModalWidget())
        return false;
    // A close that is ignored is refused; any other event that is ignored goes on to the parent.
    event->setAccepted(event->type() != QEvent::Close);
    return true;
}

} // namespace vatrel
