#include "formkit/form.h"

#include "desktop/guarded.h"
#include "desktop/qt_text.h"
#include "desktop/schermo.h"
#include "formkit/campi.h"
#include "formkit/labels.h"
#include "formkit/tastiera.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLayout>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace vatrel {
namespace {

template <typename Control>
Control& element(const std::map<int, Control*>& array, std::string_view name, int index) {
    const auto found = array.find(index);
    if (found == array.end())
        throw Error{errors::outOfRange, concat("Il controllo ", name, "(", index, ") non esiste")};
    return *found->second;
}

} // namespace

Form::Form(FormKit& kit, std::string_view name, std::string_view caption) : kit_{kit} {
    setObjectName(toQt(name));
    SetCaption(caption);
}

Form::~Form() {
    leaveList();
}

void Form::SetCaption(std::string_view caption) {
    setWindowTitle(toQt(caption));
}

void Form::Load() {
    if (std::exchange(loaded_, true))
        return;
    kit_.Forms.forms_.push_back(this);
    // Only a filter on the application sees the keys of every control, however late it is made.
    QApplication::instance()->installEventFilter(this);
    Form_Load();
}

bool Form::Unload() {
    if (!loaded_)
        return true;
    bool consents = false;
    guarded([&] { consents = Form_QueryUnload(); });
    if (!consents)
        return false;
    leaveList();
    hide();
    guarded([this] { Form_Unload(); });
    return true;
}

void Form::leaveList() {
    if (!std::exchange(loaded_, false))
        return;
    QApplication::instance()->removeEventFilter(this);
    entered_ = nullptr;
    std::erase(kit_.Forms.forms_, this);
    if (kit_.Forms.lastActive_ == this)
        kit_.Forms.lastActive_ = nullptr;
}

void Form::useFixedBorder() {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void Form::place() {
    if (layout() && !testAttribute(Qt::WA_Resized))
        setGeometry({pos(), sizeHint()});
    const QRect area = SchermoCorrente().disponibile;
    const QPoint centred = area.center() - rect().center();
    move(std::max(centred.x(), area.left()), std::max(centred.y(), area.top()));
}

void Form::Show() {
    Load();
    if (!std::exchange(placed_, true)) {
        // Giving a window its size would otherwise undo a maximised state.
        const Qt::WindowStates state = windowState();
        place();
        setWindowState(state);
    }
    show();
    kit_.Forms.lastActive_ = this;
}

void Form::ShowModal() {
    const QPointer<QWidget> previous = QApplication::activeWindow();
    setWindowModality(Qt::ApplicationModal);
    Show();
    activateWindow();

    QEventLoop wait;
    whenHidden_ = [&wait] { wait.quit(); };
    wait.exec(QEventLoop::DialogExec);
    whenHidden_ = nullptr;

    hide();
    setWindowModality(Qt::NonModal);
    if (previous && previous->isVisible())
        previous->activateWindow();
}

bool Form::SetFocus() {
    const QWidget* modal = QApplication::activeModalWidget();
    if (!isVisible() || (modal && modal != this))
        return false;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
    kit_.Forms.lastActive_ = this;
    return true;
}

void Form::Refresh() {
    using namespace std::chrono_literals;
    const QDeadlineTimer patience{200ms};
    const auto quietly = QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers;
    while (isVisible() && !windowHandle()->isExposed() && !patience.hasExpired()) {
        QThread::msleep(1);
        QApplication::processEvents(quietly);
    }
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    repaint();
}

TextBox& Form::txt(int index) const {
    return element(fields_, "txt", index);
}

QLabel& Form::lab(int index) const {
    return element(descriptions_, "lab", index);
}

TextBox& Form::newField(int index, int characters) {
    return *(fields_[index] = new TextBox{*this, index, characters});
}

QLabel& Form::newDescription(int index) {
    return *(descriptions_[index] = new DescriptionLabel{*this});
}

QLabel& Form::newLabel(std::string_view text) {
    return *new PlainLabel{*this, text};
}

QPushButton& Form::newButton(std::string_view caption, std::function<void()> click) {
    auto* button = new QPushButton{toQt(caption), this};
    connect(button, &QPushButton::clicked, this, [this, button, click = std::move(click)] {
        focusOn(*button);
        // A shortcut presses its button a moment later, and a check may wait in a window: by then
        // the form may have closed.
        if (loaded_)
            guarded(click);
    });
    return *button;
}

void Form::focusOn(QWidget& control) {
    control.setFocus();
    settleFocus();
}

/// Leaves and enters the fields that the focus has moved between. It is not done inside the focus
/// event itself, because a check may open a window and so move the focus again.
void Form::settleFocus() {
    if (!loaded_ || entered_ == focusWidget())
        return;
    if (const TextBox* left = std::exchange(entered_, nullptr))
        guarded([&] { txt_LostFocus(left->Index()); });
    auto* field = dynamic_cast<TextBox*>(focusWidget());
    if (loaded_ && field && field != entered_) {
        entered_ = field;
        guarded([&] { txt_GotFocus(field->Index()); });
    }
}

bool Form::guarded(const std::function<void()>& handler) noexcept {
    return vatrel::guarded(context().user, handler);
}

void Form::txt_GotFocus(int index) {
    SelezionaTesto(*this);
    TxtGotFocus(*this, txt(index));
}

void Form::txt_LostFocus(int index) {
    TextBox& field = txt(index);
    TxtLostFocus(*this, field);
    if (field.check)
        field.check();
}

void Form::txt_KeyUp(int index, Tasto tasto) {
    const TextBox& field = txt(index);
    if (field.lookUp && tasto.shift == 0 && tasto.codice >= tasti::F2 && tasto.codice <= tasti::F5)
        field.lookUp(tasto.codice);
}

void Form::ComHlp_Click(int index) {
    SimulaKeyUp(*this, index, tasti::F2);
}

bool Form::Form_KeyDown(Tasto tasto) {
    return GestTastiForm(*this, tasto) || TastiBarreComandi(*this, tasto);
}

char16_t Form::Form_KeyPress(char16_t carattere) {
    return FiltraTasto(kit_, carattere);
}

bool Form::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Close:
        event->setAccepted(Unload());
        return true;
    case QEvent::WindowActivate:
        if (loaded_)
            kit_.Forms.lastActive_ = this;
        break;
    case QEvent::Hide:
        if (whenHidden_ && !event->spontaneous())
            whenHidden_();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    // A key that the control does not want is offered to its containers too: look at it once.
    QWidget* control = focusWidget() ? focusWidget() : this;
    if (watched != control)
        return false;

    switch (event->type()) {
    case QEvent::FocusIn:
        QMetaObject::invokeMethod(this, &Form::settleFocus, Qt::QueuedConnection);
        return false;
    case QEvent::KeyPress: {
        settleFocus();
        bool taken = true;
        guarded(
            [&] { taken = KeyPreview && previewKey(*control, *static_cast<QKeyEvent*>(event)); });
        return taken;
    }
    case QEvent::KeyRelease: {
        const auto& key = *static_cast<QKeyEvent*>(event);
        const auto* field = dynamic_cast<TextBox*>(control);
        if (!field || key.isAutoRepeat())
            return false;
        guarded([&] { txt_KeyUp(field->Index(), TastoDi(key)); });
        // A form loaded meanwhile has shifted the application's filters: passed on, the key would
        // come back to this one.
        return true;
    }
    default:
        return false;
    }
}

bool Form::previewKey(QWidget& control, QKeyEvent& event) {
    if (Form_KeyDown(TastoDi(event)))
        return true;
    if (event.text().size() != 1)
        return false;
    const char16_t typed = event.text().front().unicode();
    const char16_t wanted = Form_KeyPress(typed);
    if (wanted == typed)
        return false;
    if (wanted != 0) {
        QKeyEvent other{QEvent::KeyPress, wanted, Qt::NoModifier, QString{QChar{wanted}}};
        static_cast<QObject&>(control).event(&other);
    }
    return true;
}

StatoFinestra StatoFinestraDa(int numero) {
    const bool noto = numero >= static_cast<int>(StatoFinestra::Normale) &&
                      numero <= static_cast<int>(StatoFinestra::Massimizzata);
    return noto ? static_cast<StatoFinestra>(numero) : StatoFinestra::Invariato;
}

void ImpostaStatoFinestra(Form& form, StatoFinestra stato) {
    switch (stato) {
    case StatoFinestra::Normale:
        return form.setWindowState(Qt::WindowNoState);
    case StatoFinestra::Ridotta:
        return form.setWindowState(Qt::WindowMinimized);
    case StatoFinestra::Massimizzata:
        return form.setWindowState(Qt::WindowMaximized);
    case StatoFinestra::Invariato:
        return;
    }
}

void keepAbove(QWidget& window, const QWidget* owner) {
    if (owner == nullptr)
        return;
    QWidget& ownerWindow = *owner->window();
    // The native windows, which carry the tie, are made now rather than at their first show.
    ownerWindow.winId();
    window.winId();
    window.windowHandle()->setTransientParent(ownerWindow.windowHandle());
}

int MostraModale(Form& form, StatoFinestra stato, bool modale) {
    if (!form.isLoaded())
        return -1;
    ImpostaStatoFinestra(form, stato);
    if (modale)
        form.ShowModal();
    else
        form.Show();
    return 0;
}

} // namespace vatrel
