#pragma once

#include "ScopeState.h"

namespace duoscope {

// The figure's axes in millivolts: each runs from −range to +range, with
// ranges of the 1, 2, 5 series from 1 mV to 50 V as the scope's.
inline constexpr double kSmallestRangeMillivolts = 1.0;
inline constexpr double kLargestRangeMillivolts = 50000.0;

// The smallest range of the series that holds `millivolts` (the largest
// range for more).
double RangeHolding(double millivolts);

// The voltage at the top of a scope's range.
double RangeMillivolts(VoltRange range);

// The grid's step on an axis of `rangeMillivolts`: 1, 2 or 5 times a power
// of ten, four or five steps to each side.
double GridStep(double rangeMillivolts);

// An automatic range that follows a signal's peak: up at once when the
// peak leaves it, down only once the peak has stayed within a smaller
// range for kCalmReadings readings in a row, so that it does not flicker
// between two.
class AutoRange {
public:
    static constexpr int kCalmReadings = 3;
    // Room above the peak, so that the trace never touches the edge.
    static constexpr double kHeadroom = 1.1;

    double update(double peakMillivolts);
    double range() const { return range_; }

private:
    double range_ = 0.0; // none yet
    int calm_ = 0;
};

} // namespace duoscope
