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

// How the log is written: the file's own (commas, dot decimals), or for
// a Czech spreadsheet (semicolons, decimal commas): "CSV pro tabulkový
// procesor". A log keeps the style its header has.
struct XyLogStyle {
    char separator = ',';
    char decimal = '.';
    bool operator==(const XyLogStyle&) const = default;
};
inline constexpr XyLogStyle kXyLogFile{};
inline constexpr XyLogStyle kXyLogSpreadsheet{';', ','};

// The header line, "\n" at its end.
std::string XyLogHeader(const XyLogStyle& style = kXyLogFile);

// The cells of the readings' line, numbers with dot decimals; `time` as
// the window gives it ("2027-01-03 10:26:50"), `note` the window's doubts.
XyLogCells XyLogRow(const XyReadings& r, std::string_view time, std::string_view note);

// The cells as the window's table shows them: decimal commas and the
// minus sign.
XyLogCells XyLogShown(const XyLogCells& cells);

// The cells as a line of the log, "\n" at its end: numbers with the
// style's decimal, a cell with the separator, a quote or a line's end in
// quotes, its quotes doubled.
std::string XyLogLine(const XyLogCells& cells, const XyLogStyle& style = kXyLogFile);

// The same as text that pastes into a spreadsheet: the header's cells and
// then each row's, joined by tabs, numbers with `decimal`, "\n" after each.
std::string XyLogTabs(const std::vector<XyLogCells>& rows, char decimal = '.');

// The style of a log, from its header; nothing when it is none.
std::optional<XyLogStyle> XyLogStyleOf(std::string_view log);

// The log as it is to be written: `existing` (the file's bytes, or nothing
// for a new file, which takes `style`) with `row` after it in the log's
// own style. Nothing when `existing` is some other file, which is not to
// be written over.
std::optional<std::string> AppendToXyLog(std::optional<std::string_view> existing,
                                         const XyLogCells& row,
                                         const XyLogStyle& style = kXyLogFile);

// The lines of a log below its header; nothing when it is not one.
std::optional<int> XyLogLines(std::string_view log);

} // namespace duoscope
