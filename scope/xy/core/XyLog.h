#pragma once

#include "XyAnalysis.h"

#include <optional>
#include <string>
#include <string_view>

namespace duoscope {

// The class's log of XY readings: a CSV file (UTF-8, commas, dot decimals)
// with a header and one line per press of "zapsat". A value that cannot be
// read is an empty field; the last field says what to mind, as the window
// does.
inline constexpr std::string_view kXyLogHeader =
    "čas,fL [Hz],fR [Hz],UL [mV],UR [mV],UL/UR,UL/UR [dB],fáze [°],fáze z obrazce [°],"
    "fL:fR,zpoždění L za R [ms],poznámka\n";

// One line for the readings, "\n" at its end; `time` as the window gives
// it ("2027-01-03 10:26:50"), `note` the window's status.
std::string XyLogLine(const XyReadings& r, std::string_view time, std::string_view note);

// The log as it is to be written: `existing` (the file's bytes, or nothing
// for a new file) with `line` after it. Nothing when `existing` is some
// other file, which is not to be written over.
std::optional<std::string> AppendToXyLog(std::optional<std::string_view> existing,
                                         std::string_view line);

// The lines of a log below its header; nothing when it is not one.
std::optional<int> XyLogLines(std::string_view log);

} // namespace duoscope
