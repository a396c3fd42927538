#pragma once

#include "formkit/form.h"

#include <QKeySequence>
#include <QTimer>

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A user's hands, for tests on real windows. Linking vatrel::gui_test_support also brings the
// tests' main, with an application on the offscreen platform.

namespace vatrel::testing {

/// Lets the pending events run.
void settle();

/// Lets events run until the condition holds; false when it has not within some seconds.
bool eventually(const std::function<bool()>& condition);

/// Shows the form and gives it the keyboard.
void open(Form& form);

/// Types into whatever has the focus.
void type(std::string_view text);
/// Presses and releases one key there: press(Qt::Key_Return), press(Qt::CTRL | Qt::Key_F1).
void press(QKeyCombination key);

/// Goes to txt(index), types over its text and leaves it with Enter.
void fill(Form& form, int index, std::string_view text);

/// The visible button of a window by its caption, "&" included; one that is not there raises.
QAbstractButton& button(const QWidget& window, std::string_view caption);
void click(const QWidget& window, std::string_view caption);

/// The visible texts of a window's labels and multi-line boxes, a line each.
std::string textOf(const QWidget& window);

/// The texts of the controls that are too small for them, or stick out of the window.
std::vector<std::string> clippedTexts(const QWidget& window);

/// Deals with the real modal windows that open while it lives, one answer for each, in order.
/// A window without an answer, or an answer without a window, fails the test.
///
///     ModalAnswers boxes;
///     boxes.click("&Sì").then([](QWidget&) { type("VEN"); press(Qt::Key_Return); });
class ModalAnswers {
public:
    ModalAnswers();
    ~ModalAnswers();

    ModalAnswers& click(std::string caption);
    /// The answer has to close the window.
    ModalAnswers& then(std::function<void(QWidget&)> answer);

    std::vector<std::string> texts; ///< textOf each window, as it opened

private:
    void watch();
    void answer(QWidget& window);

    std::deque<std::function<void(QWidget&)>> answers_;
    std::vector<QWidget*> beingAnswered_;
    QTimer timer_;
};

} // namespace vatrel::testing
