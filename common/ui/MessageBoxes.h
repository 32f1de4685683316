#pragma once

#include <QString>

class QWidget;

// The standard modal boxes of the programs; each has one "OK" button and
// returns when the user has closed it.
namespace MessageBoxes {

// Caption "Information", information icon.
void ShowInformation(QWidget* parent, const QString& text);
// Caption "Confirm", question-mark icon.
void ShowConfirmation(QWidget* parent, const QString& text);
// The conversion error for a text that should hold a whole number:
// "'text' is not a valid integer value", error icon, the program's name as caption.
void ShowConversionError(QWidget* parent, const QString& text);

} // namespace MessageBoxes
