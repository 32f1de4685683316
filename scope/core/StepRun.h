#pragma once

#include "ScopeState.h"

#include <cstdint>
#include <limits>

namespace duoscope {

// The run's four numbers as typed, already converted.
struct StepRunInput {
    std::int32_t from;
    std::int32_t to;
    std::int32_t dwellSeconds;
    std::int32_t step;
};

// The typed values the start replaced with its limits; the window writes
// "20", "21", "1" and "1" back into those fields.
struct StepRunFixes {
    bool from = false;
    bool to = false;
    bool step = false;
    bool dwell = false;
};

constexpr std::int32_t kLowestStepFrequency = 20;
constexpr std::int32_t kShortestDwellMs = 1000;
// The timer's interval is an int of milliseconds: about 24.8 days.
constexpr std::int32_t kLongestDwellMs = std::numeric_limits<std::int32_t>::max();

// Fills StepFrom to StepCount from the typed values and sets StepIndex to 0.
// Any 32-bit input is safe: nothing overflows.
StepRunFixes StartStepRun(ScopeState& s, const StepRunInput& input);

// The frequency of step StepIndex: StepFrom + StepIndex × StepSize,
// saturated at the 32-bit limit.
std::int32_t StepFrequency(const ScopeState& s);

// The frequency the run ends on: StepFrom + StepCount × StepSize, saturated.
std::int32_t LastStepFrequency(const ScopeState& s);

} // namespace duoscope
