#pragma once

#include <QString>

#include <string_view>

namespace vatrel {

/// The way back is QString::toStdString.
inline QString toQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// A text to be shown, with the one kind of line break that controls understand.
inline QString toQtLines(std::string_view text) {
    return toQt(text).replace("\r\n", "\n").replace('\r', '\n');
}

} // namespace vatrel
