#pragma once

#include "FrequencyPlan.h"

#include <string>
#include <string_view>
#include <variant>

namespace duoscope {

// "FROM:TO[:POINTS_PER_DECADE]" of the command line: whole hertz, ten
// points per decade when the third field is left out. Either the plan's
// settings or a message that says what is wrong.
std::variant<PlanSettings, std::string> ParseResponseArgument(std::string_view text);

// The command line's values, each as given: what is wrong in a line that
// names the option, or empty. --frequency-response FROM:TO[:POINTS_PER_DECADE],
// --output FILE.csv, --plot FILE.svg|FILE.png.
std::string ResponseArgumentProblem(std::string_view text);
std::string TableFileProblem(std::string_view path);
std::string PlotFileProblem(std::string_view path);

} // namespace duoscope
