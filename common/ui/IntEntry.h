#pragma once

#include <QString>

#include <cstdint>

class QWidget;

// Converts a control's text to a whole number. A text that is not one is
// reported with the conversion error box and false is returned; the caller
// then stops its handler.
bool TextToIntOrReport(QWidget* parent, const QString& text, std::int32_t& value);
