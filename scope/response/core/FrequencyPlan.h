#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace duoscope {

// The frequencies a response run visits, in whole hertz.
enum class Spacing { Logarithmic, Linear };

struct PlanSettings {
    int fromHz = 20;
    int toHz = 20000;
    Spacing spacing = Spacing::Logarithmic;
    int pointsPerDecade = 10; // logarithmic: 5, 10, 20 or 50
    int stepHz = 10;          // linear
};

constexpr int kLowestPlanHz = 10;
constexpr int kHighestPlanHz = 20000;

enum class PlanError {
    FromOutOfRange,
    ToOutOfRange,
    FromNotBelowTo,
    PointsPerDecade,
    Step,
};

// The first thing wrong with the settings, if anything.
std::optional<PlanError> CheckPlan(const PlanSettings& settings);

// A Czech sentence for the user.
std::string_view PlanErrorText(PlanError error);

// Logarithmic: from and to and, between them, evenly spaced points on log f,
// as many per decade as asked. Linear: from, from + step, ... as the stepped
// run plays them, R((to - from) / step) steps (at least one), none above
// 20 kHz. Rounded to whole hertz, ascending, without repeats. Empty when
// CheckPlan finds a fault.
std::vector<std::int32_t> MakePlan(const PlanSettings& settings);

} // namespace duoscope
