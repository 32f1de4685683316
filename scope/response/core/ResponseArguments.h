#pragma once

#include "FrequencyPlan.h"
#include "ResponseSettings.h"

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

// Generator 1's amplitude in millivolts, as the window starts with it.
constexpr double kDefaultAmplitudeMillivolts = 514;
// The limits that the window's boxes keep too.
constexpr double kMaxAmplitudeMillivolts = 1872; // generator 1's full scale
constexpr double kMaxSettleSeconds = 10;
constexpr int kMaxPeriods = 1000;

// How the command measures, as its options give it: --amplitude MV (its
// check in GeneratorAmplitude, which the ring-down shares), --settle
// S|auto, --periods N, --reference R|L, --points-per-decade N, --step HZ;
// each empty when not given. In the settling time a decimal point may be a
// comma.
struct ResponseOptions {
    std::string amplitude;
    std::string settle;
    std::string periods;
    std::string reference;
    std::string pointsPerDecade;
    std::string step;
};
std::string SettleProblem(std::string_view text);
std::string PeriodsProblem(std::string_view text);
std::string ReferenceProblem(std::string_view text);
std::string PointsPerDecadeProblem(std::string_view text);
std::string StepProblem(std::string_view text);

// `plan` (from --frequency-response `response`) and `settings` as the
// options, each checked on its own above, change them; what is wrong with
// them together, or empty: the points per decade given twice, or a linear
// step beside them.
// `amplitudeMillivolts` is the amplitude as given, for the files.
std::string ApplyResponseOptions(const ResponseOptions& options, std::string_view response,
                                 PlanSettings& plan, ResponseSettings& settings,
                                 double& amplitudeMillivolts);

} // namespace duoscope
