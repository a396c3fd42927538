#include "desktop/programs.h"

#include "desktop/qt_text.h"
#include "platform/paths.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace vatrel {

ProgramCall firstInstalled(std::initializer_list<ProgramCall> candidates) {
    for (const ProgramCall& call : candidates) {
        if (const QString path = QStandardPaths::findExecutable(call.program); !path.isEmpty())
            return {path, call.arguments};
    }
    return {};
}

void launch(const ProgramCall& call) {
    if (!call.program.isEmpty())
        QProcess::startDetached(call.program, call.arguments);
}

void runToEnd(const ProgramCall& call, std::chrono::milliseconds limit) {
    if (call.program.isEmpty())
        return;
    QProcess process;
    process.start(call.program, call.arguments);
    if (!process.waitForFinished(static_cast<int>(limit.count()))) {
        process.kill();
        process.waitForFinished();
    }
}

void AttivaApplicazione(int processo) {
    if (processo <= 0)
        return;
    // Without a name to match, the word after the search would be taken for one.
    const QStringList arguments{
        "search", "--all", "--onlyvisible", "--pid", QString::number(processo),
        "--name", ".",     "windowactivate"};
    // It is waited for, or it would take the front from a form that is shown next.
    runToEnd(firstInstalled({{"xdotool", arguments}}), std::chrono::seconds{1});
}

QString fileArgument(std::string_view path) {
    return QFileInfo{toQt(nativePath(path))}.absoluteFilePath();
}

} // namespace vatrel
