#include "desktop/guida.h"

#include "desktop/programs.h"
#include "desktop/qt_text.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <algorithm>

namespace vatrel {
namespace {

/// Each viewer has options of its own; where it lacks one, it opens on the contents.
void openHelp(const QStringList& xchm, const QStringList& kchmviewer) {
    launch(firstInstalled({{"xchm", xchm}, {"kchmviewer", kchmviewer}}));
}

} // namespace

std::string HelpFileChm(std::string_view helpFile) {
    constexpr std::string_view estensione = ".chm";
    if (IsVuoto(helpFile))
        return {};
    if (endsWithText(helpFile, estensione))
        return std::string{helpFile};
    const std::size_t lunghezza = std::max(characterCount(helpFile), estensione.size());
    const std::string accanto = left(helpFile, lunghezza - estensione.size()).append(estensione);
    return EsisteFile(accanto) ? accanto : std::string{};
}

void HelpArgomento(const std::string& file, std::string_view argomento) {
    const QString path = fileArgument(file);
    const QString page = "/" + toQt(trim(argomento));
    if (IsVuoto(argomento))
        openHelp({path}, {path});
    else
        openHelp({"file:" + path + "#xchm:" + page}, {"-showPage", page, path});
}

void HelpContesto(const std::string& file, int contesto) {
    const QString path = fileArgument(file);
    if (contesto > 0)
        openHelp({"-c", QString::number(contesto), path}, {path});
    else
        HelpArgomento(file);
}

void HelpIndice(const std::string& file, std::string_view parola) {
    const QString path = fileArgument(file);
    openHelp({path}, {"-index", toQt(parola), path});
}

} // namespace vatrel
