#pragma once

#include <QString>

#include <string_view>

// The platform-free layers' UTF-8 texts as the windows show them.
inline QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
