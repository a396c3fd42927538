#include "support/gui/widgets.h"

#include "desktop/qt_text.h"
#include "platform/text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <utility>

namespace vatrel::testing {
namespace {

QWidget* formInFront() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (const auto* form = dynamic_cast<Form*>(window); form && form->isVisible())
            return form->kit().Forms.ActiveForm();
    }
    return nullptr;
}

/// What a key would reach. There is no window manager to give the keyboard to a window.
QWidget& keyboardTarget() {
    settle();
    QWidget* window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    if (!window || !window->isVisible())
        window = formInFront();
    if (!window)
        throw Error{errors::invalidCall, "No window has the keyboard"};
    window->activateWindow();
    settle();
    return window->focusWidget() ? *window->focusWidget() : *window;
}

/// The release goes to whatever has the focus by then, as a real one does.
void pressAndRelease(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers) {
    QWidget& target = keyboardTarget();
    QTest::simulateEvent(&target, true, key, modifiers, text, false, -1);
    if (QWidget* focus = QApplication::focusWidget(); focus && focus->isVisible())
        QTest::simulateEvent(focus, false, key, modifiers, text, false, -1);
    settle();
}

QString shownText(const QWidget& control) {
    if (const auto* lines = qobject_cast<const QPlainTextEdit*>(&control))
        return lines->toPlainText();
    return control.property("text").toString();
}

bool isClipped(const QWidget& control, const QWidget& window) {
    if (!window.rect().contains(QRect{control.mapTo(&window, QPoint{}), control.size()}))
        return true;
    if (const auto* label = qobject_cast<const QLabel*>(&control); label && label->wordWrap())
        return label->height() < label->heightForWidth(label->width());
    return control.size().expandedTo(control.minimumSizeHint()) != control.size();
}

/// Ends a wait that no answer has ended, so that the test fails instead of hanging.
void forceClosed(QWidget& window, const char* why) {
    ADD_FAILURE() << why << ": " << textOf(window);
    window.hide();
}

} // namespace

void settle() {
    // An event often posts the next: activation, then focus, then the field's handlers.
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
}

bool eventually(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, 20'000);
}

void open(Form& form) {
    form.Show();
    form.SetFocus();
    settle();
}

void type(std::string_view text) {
    for (const QChar character : toQt(text))
        pressAndRelease(static_cast<Qt::Key>(character.toUpper().unicode()), character,
                        Qt::NoModifier);
}

void press(QKeyCombination key) {
    QString text;
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        text = "\r";
    else if (key.key() == Qt::Key_Escape)
        text = "\x1b";
    else if (key.key() <= Qt::Key_AsciiTilde &&
             !(key.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        text = QChar{key.key()}.toLower();
    pressAndRelease(key.key(), text, key.keyboardModifiers());
}

void fill(Form& form, int index, std::string_view text) {
    form.SetFocus();
    settle();
    form.focusOn(form.txt(index));
    form.txt(index).clear();
    type(text);
    press(Qt::Key_Return);
}

QAbstractButton& button(const QWidget& window, std::string_view caption) {
    for (QAbstractButton* candidate : window.findChildren<QAbstractButton*>()) {
        if (candidate->isVisibleTo(&window) && candidate->text() == toQt(caption))
            return *candidate;
    }
    throw Error{errors::invalidCall, concat("No button ", caption, " in: ", textOf(window))};
}

void click(const QWidget& window, std::string_view caption) {
    button(window, caption).click();
    settle();
}

std::string textOf(const QWidget& window) {
    std::vector<std::string> lines;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        const bool isText =
            qobject_cast<const QLabel*>(control) || qobject_cast<const QPlainTextEdit*>(control);
        if (isText && control->isVisibleTo(&window) && !shownText(*control).isEmpty())
            lines.push_back(shownText(*control).toStdString());
    }
    return join(lines, "\n");
}

std::vector<std::string> clippedTexts(const QWidget& window) {
    settle();
    std::vector<std::string> clipped;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (control->isVisible() && !shownText(*control).isEmpty() && isClipped(*control, window))
            clipped.push_back(shownText(*control).toStdString());
    }
    return clipped;
}

ModalAnswers::ModalAnswers() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { watch(); });
    timer_.start(1);
}

ModalAnswers::~ModalAnswers() {
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " expected windows never opened";
}

ModalAnswers& ModalAnswers::click(std::string caption) {
    return then(
        [caption = std::move(caption)](QWidget& window) { testing::click(window, caption); });
}

ModalAnswers& ModalAnswers::then(std::function<void(QWidget&)> answer) {
    answers_.push_back(std::move(answer));
    return *this;
}

void ModalAnswers::watch() {
    QWidget* window = QApplication::activeModalWidget();
    if (!window || !window->isVisible() || std::ranges::count(beingAnswered_, window) > 0)
        return;
    beingAnswered_.push_back(window);
    // A timer does not fire inside its own slot, and an answer may open a further window.
    QTimer::singleShot(0, &timer_, [this, window = QPointer{window}, key = window] {
        if (window)
            answer(*window);
        std::erase(beingAnswered_, key);
    });
}

void ModalAnswers::answer(QWidget& window) {
    texts.push_back(textOf(window));
    if (answers_.empty())
        return forceClosed(window, "Unexpected window");
    const auto next = std::move(answers_.front());
    answers_.pop_front();
    try {
        next(window);
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
    if (window.isVisible())
        forceClosed(window, "The answer left the window open");
}

} // namespace vatrel::testing
