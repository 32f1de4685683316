#pragma once

#include "ResponsePoint.h"

#include <array>
#include <span>
#include <string>

namespace duoscope {

// The columns of a run's table, with their units.
inline constexpr const char* kResponseColumns[] = {"f [Hz]", "UL [mV]", "UR [mV]", "zisk [dB]",
                                                   "fáze [°]"};

// One point's row, a cell per column: whole hertz, millivolts and decibels
// to three decimals, the phase to two.
std::array<std::string, std::size(kResponseColumns)> ResponseRowCells(const ResponsePoint& point);

// The table as UTF-8 text: a header row, then a row per point, fields
// joined by `separator`, dot decimals whatever the locale, "\n" after every
// row. A gain or phase that is not a number is an empty field. A comma
// makes the CSV file; a tab makes text that pastes into a spreadsheet.
std::string ResponseTableText(std::span<const ResponsePoint> points, char separator);

} // namespace duoscope
