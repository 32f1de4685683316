#pragma once

#include "ResponsePoint.h"

#include <array>
#include <span>
#include <string>

namespace duoscope {

// The columns of a run's CSV file, with their units.
inline constexpr const char* kResponseColumns[] = {"f [Hz]", "UL [mV]", "UR [mV]", "zisk [dB]",
                                                   "fáze [°]"};
// The same columns as the window, the clipboard and a spreadsheet's CSV
// name them, in the terms a Czech school uses.
inline constexpr const char* kResponseShownColumns[] = {"f [Hz]", "UL [mV]", "UR [mV]",
                                                        "přenos [dB]", "fázový posuv [°]"};
static_assert(std::size(kResponseColumns) == std::size(kResponseShownColumns));

using ResponseRow = std::array<std::string, std::size(kResponseColumns)>;

// One point's row, a cell per column: whole hertz, millivolts and decibels
// to three decimals, the phase to two, dot decimals and a hyphen-minus.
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
// phase that is not a number is an empty field.
std::string ResponseTableText(std::span<const ResponsePoint> points, const TableStyle& style);
// With the file's decimals and column names: a comma makes the CSV file.
std::string ResponseTableText(std::span<const ResponsePoint> points, char separator);

} // namespace duoscope
