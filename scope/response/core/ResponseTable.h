#pragma once

#include "ResponsePoint.h"

#include <array>
#include <span>
#include <string>

namespace duoscope {

// The columns of a run's CSV file, with their units; each uncertainty beside
// its value, named after it.
inline constexpr const char* kResponseColumns[] = {"f [Hz]",      "UL [mV]",      "UR [mV]",
                                                   "zisk [dB]",   "u(zisk) [dB]", "fáze [°]",
                                                   "u(fáze) [°]", "poznámka"};
// The same columns as the window, the clipboard and a spreadsheet's CSV
// name them, in the terms a Czech school uses.
inline constexpr const char* kResponseShownColumns[] = {"f [Hz]",
                                                        "UL [mV]",
                                                        "UR [mV]",
                                                        "přenos [dB]",
                                                        "u(přenos) [dB]",
                                                        "fázový posuv [°]",
                                                        "u(fázový posuv) [°]",
                                                        "poznámka"};
static_assert(std::size(kResponseColumns) == std::size(kResponseShownColumns));

// The words of the last column, each where it applies, between blanks.
inline constexpr const char* kAddedNote = "přidaný";
inline constexpr const char* kOverloadedNote = "přebuzený";
inline constexpr const char* kUnsettledNote = "neustálený";
inline constexpr const char* kRepeatedNote = "opakovaný";

using ResponseRow = std::array<std::string, std::size(kResponseColumns)>;

// One point's row, a cell per column: hertz whole on the plan and to three
// decimals where added, millivolts and decibels to three decimals, the
// phase to two, the gain's uncertainty to four and the phase's to three,
// dot decimals and a hyphen-minus.
ResponseRow ResponseRowCells(const ResponsePoint& point);

// The same as the window shows it: decimal commas and the minus sign.
ResponseRow ResponseShownCells(const ResponsePoint& point);

// How a table is written out as text.
struct TableStyle {
    char separator = ',';
    char decimal = '.';
    bool shownColumns = false; // kResponseShownColumns rather than the file's
};
// The CSV file: comma, dot decimals, the file's column names.
inline constexpr TableStyle kCsvFile{};
// "CSV pro tabulkový procesor": semicolons and decimal commas, as a Czech
// spreadsheet reads a CSV file.
inline constexpr TableStyle kSpreadsheetCsv{';', ',', true};

// The table as UTF-8 text: a header row, then a row per point, fields
// joined by the style's separator, "\n" after every row, numbers with its
// decimal separator and a hyphen-minus, which spreadsheets read. A gain or
// phase that is not a number is an empty field, and so is its uncertainty.
std::string ResponseTableText(std::span<const ResponsePoint> points, const TableStyle& style);
// With the file's decimals and column names: a comma makes the CSV file.
std::string ResponseTableText(std::span<const ResponsePoint> points, char separator);

} // namespace duoscope
