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

QString fileArgument(std::string_view path) {
    return QFileInfo{toQt(nativePath(path))}.absoluteFilePath();
}

} // namespace vatrel
