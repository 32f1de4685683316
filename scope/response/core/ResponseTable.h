#pragma once

#include "ResponsePoint.h"

#include <array>
#include <span>
#include <string>

namespace duoscope {

// The columns of a run's table, with their units; each uncertainty beside
// its value, named after it.
inline constexpr const char* kResponseColumns[] = {"f [Hz]",      "UL [mV]",      "UR [mV]",
                                                   "zisk [dB]",   "u(zisk) [dB]", "fáze [°]",
                                                   "u(fáze) [°]", "poznámka"};

// The words of the last column, each where it applies, between blanks.
inline constexpr const char* kAddedNote = "přidaný";
inline constexpr const char* kOverloadedNote = "přebuzený";
inline constexpr const char* kUnsettledNote = "neustálený";
inline constexpr const char* kRepeatedNote = "opakovaný";

// One point's row, a cell per column: hertz whole on the plan and to three
// decimals where added, millivolts and decibels to three decimals, the
// phase to two, the gain's uncertainty to four and the phase's to three.
std::array<std::string, std::size(kResponseColumns)> ResponseRowCells(const ResponsePoint& point);

// The table as UTF-8 text: a header row, then a row per point, fields
// joined by `separator`, dot decimals whatever the locale, "\n" after every
// row. A gain or phase that is not a number is an empty field, and so is
// its uncertainty. A comma makes the CSV file; a tab makes text that pastes
// into a spreadsheet.
std::string ResponseTableText(std::span<const ResponsePoint> points, char separator);

} // namespace duoscope
