/*
 * Turns millivolt levels into axis positions, either linearly up to a round top or in dBV over a
 * fixed span. Fitting moves only the millivolt top, which the bounds, positions and ticks then
 * read.
 */
#include "LevelAxis.h"

#include <algorithm>
#include <cmath>

namespace duoscope {

namespace {

// 1 µV: the top never goes lower.
constexpr double kLowestTopMv = 0.001;

} // namespace

double RoundUp(double value) {
    const double decade = std::pow(10.0, std::floor(std::log10(value)));
    // The tolerance lets a value a rounding error above a step keep that step; 7 passes 5 and ends
    // at 10.
    for (double m : {1.0, 2.0, 5.0})
        if (m * decade >= value * (1 - 1e-12))
            return m * decade;
    return 10 * decade;
}

void LevelAxis::fit(double highestMv) {
    // Catches NaN as well as negative levels.
    if (!(highestMv > 0.0))
        highestMv = 0.0;
    const double wanted = RoundUp(std::max(highestMv, kLowestTopMv));
    if (wanted > topMv_) {
        topMv_ = wanted;
        lowFits_ = 0;
    } else if (highestMv < kShrinkBelow * topMv_) {
        // A top of 10 with levels at 3 drops to 5 on the twentieth low fit in a row.
        if (++lowFits_ >= kShrinkAfter) {
            topMv_ = wanted;
            lowFits_ = 0;
        }
    } else {
        lowFits_ = 0;
    }
}

double LevelAxis::value(double mv) const {
    if (unit_ == Unit::Millivolts)
        return mv;
    return mv > 0.0 ? 20 * std::log10(mv / 1000) : -INFINITY;
}

double LevelAxis::bottom() const {
    return unit_ == Unit::Millivolts ? 0.0 : kBottomDbv;
}

double LevelAxis::top() const {
    return unit_ == Unit::Millivolts ? topMv_ : kTopDbv;
}

double LevelAxis::position(double mv) const {
    const double v = value(mv);
    // Minus infinity gets a fixed place below the axis; other results are not clamped to 0 to 1.
    if (v == -INFINITY)
        return -1.0;
    return (v - bottom()) / (top() - bottom());
}

AxisTicks LevelAxis::ticks(int labels) const {
    return RoundTicks(bottom(), top(), labels);
}

} // namespace duoscope
