#pragma once

#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace vatrel {

/// Qt's own words, such as the headings of the file dialog, in Italian like the rest of what the
/// user reads, for as long as the translator lives. Null when the translation is not installed:
/// the program then runs with those words in English.
std::unique_ptr<QTranslator>
TraduzioneQt(const QString& cartella = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

} // namespace vatrel
