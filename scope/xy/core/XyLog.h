#pragma once

#include "XyAnalysis.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace duoscope {

// The class's log of XY readings: a CSV file (UTF-8, commas, dot decimals)
// with a header and one line per press of "zapsat". A value that cannot be
// read is an empty field; the last field says what to mind, as the window
// does.
inline constexpr std::array<const char*, 12> kXyLogColumns{"čas",
                                                           "fL [Hz]",
                                                           "fR [Hz]",
                                                           "UL [mV]",
                                                           "UR [mV]",
                                                           "UL/UR",
                                                           "UL/UR [dB]",
                                                           "fáze [°]",
                                                           "fáze z obrazce [°]",
                                                           "fL:fR",
                                                           "zpoždění L za R [ms]",
                                                           "poznámka"};
using XyLogCells = std::array<std::string, kXyLogColumns.size()>;

// The header line, "\n" at its end.
const std::string& XyLogHeader();

// The cells of the readings' line; `time` as the window gives it
// ("2027-01-03 10:26:50"), `note` the window's status.
XyLogCells XyLogRow(const XyReadings& r, std::string_view time, std::string_view note);

// The cells as a CSV line, "\n" at its end: a cell with a comma, a quote
// or a line's end in quotes, its quotes doubled.
std::string XyLogLine(const XyLogCells& cells);

// The log as it is to be written: `existing` (the file's bytes, or nothing
// for a new file) with `line` after it. Nothing when `existing` is some
// other file, which is not to be written over.
std::optional<std::string> AppendToXyLog(std::optional<std::string_view> existing,
                                         std::string_view line);

// The same as text that pastes into a spreadsheet: the header's cells and
// then each row's, joined by tabs, "\n" after each.
std::string XyLogTabs(const std::vector<XyLogCells>& rows);

// The lines of a log below its header; nothing when it is not one.
std::optional<int> XyLogLines(std::string_view log);

} // namespace duoscope
