/*
 * Parses a control's text as UTF-8 into a 32-bit integer, writing `value` only on success and
 * otherwise showing an error.
 */
#include "IntEntry.h"

#include "IntText.h"
#include "MessageBoxes.h"

bool TextToIntOrReport(QWidget* parent, const QString& text, std::int32_t& value) {
    const QByteArray utf8 = text.toUtf8();
    const auto parsed = ParseIntText(std::string_view(utf8.constData(), utf8.size()));
    if (!parsed) {
        MessageBoxes::ShowConversionError(parent, text);
        return false;
    }
    value = *parsed;
    return true;
}
