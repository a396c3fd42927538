#include "desktop/traduzione_qt.h"

#include <QCoreApplication>

namespace vatrel {

std::unique_ptr<QTranslator> TraduzioneQt(const QString& cartella) {
    auto traduzione = std::make_unique<QTranslator>();
    if (!traduzione->load("qtbase_it", cartella) ||
        !QCoreApplication::installTranslator(traduzione.get()))
        return nullptr;
    return traduzione;
}

} // namespace vatrel
