#pragma once

#include "menu/menu_server.h"

#include <QWidget>

#include <functional>

namespace vatrel {

/// The seven tasks, a button each. It closes only together with the program that it started.
class MenuWindow : public QWidget {
public:
    explicit MenuWindow(MenuServer& server);
    ~MenuWindow() override;

    /// Called with the program's exit code, once the window has closed.
    std::function<void(int)> onFinished = [](int) {};

    /// Starts a task at once; the menu then ends when the program has.
    void runOnly(const std::string& form);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showMessage(const std::string& text);
    std::optional<SqlLogin> askLogin(const std::string& user);
    void askProgramToEnd();
    void finishIfIdle();

    MenuServer& server_;
    bool endsWithProgram_ = false;
    int openMessages_ = 0;
    int exitCode_ = 0;
};

} // namespace vatrel
