#pragma once

#include <QWidget>

#include <vector>

namespace vatrel {

/// Every control of a window in tab order, whether or not it can take the focus now.
inline std::vector<QWidget*> tabOrder(const QWidget& window) {
    std::vector<QWidget*> controls;
    for (QWidget* next = window.nextInFocusChain(); next != &window;
         next = next->nextInFocusChain()) {
        if (next->window() == &window)
            controls.push_back(next);
    }
    return controls;
}

/// The user can reach the control, or will as soon as its window is shown.
inline bool isUsable(const QWidget& control) {
    return control.isEnabled() && control.isVisibleTo(control.window());
}

} // namespace vatrel
