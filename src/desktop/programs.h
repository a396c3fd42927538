#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <initializer_list>
#include <string_view>

namespace vatrel {

/// A call of one of the desktop's programs. No shell ever reads the arguments.
struct ProgramCall {
    QString program;
    QStringList arguments;
};

/// The first call whose program is installed, with its full path; with none, an empty program.
ProgramCall firstInstalled(std::initializer_list<ProgramCall> candidates);

/// Starts the program, if there is one, and does not wait for it.
void launch(const ProgramCall& call);

/// The same, but waits for the program, and ends it when the time is up.
void runToEnd(const ProgramCall& call, std::chrono::milliseconds limit);

/// Has the window manager bring another process's window to the front, which it may refuse to that
/// process itself. On a desktop without the means nothing happens.
void AttivaApplicazione(int processo);

/// A configured path as an argument: absolute, so that no name can pass for an option.
QString fileArgument(std::string_view path);

} // namespace vatrel
