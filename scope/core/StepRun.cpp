/*
 * Sets up a stepped frequency run and works out its frequencies. StartStepRun must come first: it
 * stores corrected inputs in the state, reports which ones it changed and resets the index, and
 * the two frequency functions then only read those fields.
 */
#include "StepRun.h"

#include "Rounding.h"

#include <algorithm>

namespace duoscope {

namespace {

// Sums are formed in 64 bits and clamped here, so a large index times step ends at the 32-bit
// limit instead of overflowing.
std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t FrequencyAt(const ScopeState& s, std::int32_t index) {
    return Saturate(std::int64_t{s.StepFrom} + std::int64_t{index} * s.StepSize);
}

} // namespace

StepRunFixes StartStepRun(ScopeState& s, const StepRunInput& input) {
    StepRunFixes fixes;
    s.StepFrom = input.from;
    if (s.StepFrom < kLowestStepFrequency) {
        s.StepFrom = kLowestStepFrequency;
        fixes.from = true;
    }
    s.StepTo = input.to;
    if (s.StepTo < kLowestStepFrequency) {
        // One above the lowest start, so that a run with both ends corrected still has a span of
        // 1.
        s.StepTo = kLowestStepFrequency + 1;
        fixes.to = true;
    }
    s.StepSize = input.step;
    if (s.StepSize < 1) {
        s.StepSize = 1;
        fixes.step = true;
    }
    const std::int64_t dwellMs = std::int64_t{input.dwellSeconds} * 1000;
    if (dwellMs <= kShortestDwellMs) {
        s.StepDwellMs = kShortestDwellMs;
        fixes.dwell = true;
    } else {
        s.StepDwellMs = static_cast<std::int32_t>(std::min<std::int64_t>(dwellMs, kLongestDwellMs));
    }
    const double span = static_cast<double>(std::int64_t{s.StepTo} - s.StepFrom);
    // The count is of steps, not frequencies, and its rounding may move the end: 1000 to 2000 by
    // 300 gives 3.33, so 3 steps, and the last frequency is 1900. An end at or below the start
    // still gives one step, upwards.
    s.StepCount = std::max(RoundHalfEven(span / s.StepSize), 1);
    s.StepIndex = 0;
    return fixes;
}

std::int32_t StepFrequency(const ScopeState& s) {
    return FrequencyAt(s, s.StepIndex);
}

std::int32_t LastStepFrequency(const ScopeState& s) {
    return FrequencyAt(s, s.StepCount);
}

} // namespace duoscope
