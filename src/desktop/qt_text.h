#pragma once

#include <QString>

#include <string_view>

namespace vatrel {

/// The way back is QString::toStdString.
inline QString toQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace vatrel
