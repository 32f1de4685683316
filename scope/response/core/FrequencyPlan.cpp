/*
 * Turns the settings of a frequency run into the ascending list of whole hertz it visits.
 * CheckPlan finds the first fault, PlanErrorText words it for the user, and MakePlan repeats the
 * check before it computes anything, so faulty settings give an empty plan rather than a partial
 * one.
 */
#include "FrequencyPlan.h"

#include "Rounding.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace duoscope {

namespace {

constexpr std::array<int, 4> kPointsPerDecade{5, 10, 20, 50};

bool InRange(int hz) {
    return hz >= kLowestPlanHz && hz <= kHighestPlanHz;
}

} // namespace

std::optional<PlanError> CheckPlan(const PlanSettings& s) {
    if (!InRange(s.fromHz))
        return PlanError::FromOutOfRange;
    if (!InRange(s.toHz))
        return PlanError::ToOutOfRange;
    if (s.fromHz >= s.toHz)
        return PlanError::FromNotBelowTo;
    // Only the field that the chosen spacing uses is checked; the other may hold any value.
    if (s.spacing == Spacing::Logarithmic &&
        std::find(kPointsPerDecade.begin(), kPointsPerDecade.end(), s.pointsPerDecade) ==
            kPointsPerDecade.end())
        return PlanError::PointsPerDecade;
    if (s.spacing == Spacing::Linear && (s.stepHz < 1 || s.stepHz > kHighestPlanHz))
        return PlanError::Step;
    return std::nullopt;
}

std::string_view PlanErrorText(PlanError error) {
    switch (error) {
    case PlanError::FromOutOfRange:
        return "Počáteční frekvence musí být celé číslo od 10 do 20000 Hz.";
    case PlanError::ToOutOfRange:
        return "Koncová frekvence musí být celé číslo od 10 do 20000 Hz.";
    case PlanError::FromNotBelowTo:
        return "Počáteční frekvence musí být menší než koncová.";
    case PlanError::PointsPerDecade:
        return "Počet bodů na dekádu musí být 5, 10, 20 nebo 50.";
    case PlanError::Step:
        return "Krok musí být celé číslo od 1 do 20000 Hz.";
    }
    return {};
}

std::vector<std::int32_t> MakePlan(const PlanSettings& s) {
    std::vector<std::int32_t> plan;
    if (CheckPlan(s))
        return plan;
    if (s.spacing == Spacing::Logarithmic) {
        const double decades = std::log10(static_cast<double>(s.toHz) / s.fromHz);
        // From 20 to 20000 Hz is 3 decades: at 10 per decade, 30 intervals and 31 points. A very
        // narrow range still gets one interval, its two ends.
        const int intervals = std::max(1, RoundHalfEven(decades * s.pointsPerDecade));
        for (int k = 0; k <= intervals; ++k)
            plan.push_back(RoundHalfEven(s.fromHz * std::pow(10.0, decades * k / intervals)));
        // Exactly the ends, whatever pow rounded them to.
        plan.front() = s.fromHz;
        plan.back() = s.toHz;
    } else {
        const int steps =
            std::max(1, RoundHalfEven(static_cast<double>(s.toHz - s.fromHz) / s.stepHz));
        for (long long k = 0; k <= steps; ++k) {
            const long long hz = s.fromHz + k * s.stepHz;
            // The rounded step count can carry the last point past toHz: 4000 to 20000 by 10000 is
            // 1.6 steps, rounded to 2, and 24000 is dropped here.
            if (hz > kHighestPlanHz)
                break;
            plan.push_back(static_cast<std::int32_t>(hz));
        }
    }
    // Close points can round to the same hertz: from 10 Hz at 50 per decade the second is 10.47,
    // again 10. Repeats are neighbours because the list ascends.
    plan.erase(std::unique(plan.begin(), plan.end()), plan.end());
    return plan;
}

} // namespace duoscope
