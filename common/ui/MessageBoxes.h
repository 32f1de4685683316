#pragma once

#include <QString>

class QWidget;

// The standard modal boxes of the programs; each has one "OK" button and
// returns when the user has closed it. The texts are the programs' own.
namespace MessageBoxes {

// Caption "Informace", information icon.
void ShowInformation(QWidget* parent, const QString& text);
// Caption "Chyba", warning icon: something failed and the program goes on.
void ShowWarning(QWidget* parent, const QString& text);
// Caption "Chyba", error icon: the program cannot go on.
void ShowError(QWidget* parent, const QString& text);
// The conversion error for a text that should hold a whole number:
// "'text' is not a valid integer value", caption "Chyba", error icon.
void ShowConversionError(QWidget* parent, const QString& text);

} // namespace MessageBoxes
