#pragma once

#include <QLocale>
#include <QString>

// Qt's own texts in Czech: the file dialogs, their questions and the edit
// boxes' context menus (Debian's qt6-translations-l10n), and Czech numbers
// in the controls that show them through the locale (spin boxes). Once, at
// start. False, with a line on standard error, when the translations are
// not installed; the program goes on in Qt's English.
bool UseCzechQt();

// A locale that writes numbers as a Czech text does: a decimal comma, the
// minus sign (U+2212), no grouping. Qt's Czech locale has the hyphen-minus,
// the Slovenian one these; for controls that format through a locale, such
// as the axes of a chart.
QLocale CzechNumbersLocale();
