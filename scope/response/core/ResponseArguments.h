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

} // namespace duoscope
