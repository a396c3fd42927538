#include "desktop/guida.h"

#include "desktop/programs.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <algorithm>

namespace vatrel {
namespace {

/// Each viewer has options of its own; where it lacks one, it opens on the contents.
void openHelp(const std::string& file, const QStringList& xchm, const QStringList& kchmviewer) {
    const QStringList path{fileArgument(file)};
    launch(firstInstalled({{"xchm", xchm + path}, {"kchmviewer", kchmviewer + path}}));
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

void HelpArgomento(const std::string& file) {
    openHelp(file, {}, {});
}

void HelpContesto(const std::string& file, int contesto) {
    if (contesto > 0)
        openHelp(file, {"-c", QString::number(contesto)}, {});
    else
        HelpArgomento(file);
}

void HelpIndice(const std::string& file) {
    openHelp(file, {}, {"-index", ""});
}

} // namespace vatrel
