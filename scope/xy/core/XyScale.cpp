/*
 * Picks axis ranges and grid steps from one ascending table, and lets an automatic range follow a
 * peak.
 */
#include "XyScale.h"

#include <array>
#include <cmath>

namespace duoscope {

namespace {

// RangeHolding needs ascending order, and RangeMillivolts uses the VoltRange value as the index,
// so the order must match that enum.
constexpr std::array<double, 15> kRanges{1,   2,    5,    10,   20,    50,    100,  200,
                                         500, 1000, 2000, 5000, 10000, 20000, 50000};

} // namespace

double RangeHolding(double millivolts) {
    for (double range : kRanges)
        if (millivolts <= range)
            return range;
    return kRanges.back();
}

double RangeMillivolts(VoltRange range) {
    return kRanges[static_cast<std::size_t>(range)];
}

// The range must be positive for the logarithm. For 20, rough is 4 and the step 5; the tolerance
// keeps rounding from skipping an exact fit.
double GridStep(double rangeMillivolts) {
    const double rough = rangeMillivolts / 5;
    const double decade = std::pow(10.0, std::floor(std::log10(rough)));
    for (double step : {1.0, 2.0, 5.0})
        if (step * decade >= rough * (1 - 1e-9))
            return step * decade;
    return 10 * decade;
}

double AutoRange::update(double peakMillivolts) {
    const double wanted = RangeHolding(peakMillivolts * kHeadroom);
    // The initial 0 makes the first reading set the range at once.
    if (wanted >= range_) {
        range_ = wanted;
        calm_ = 0;
    } else if (++calm_ >= kCalmReadings) {
        range_ = wanted;
        calm_ = 0;
    }
    return range_;
}

} // namespace duoscope
