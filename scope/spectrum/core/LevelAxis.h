#pragma once

#include "FrequencyAxis.h"

namespace duoscope {

// The spectrum's level axis: RMS millivolts from 0 to a round top that
// follows the highest level (at once when it grows, after a while when it
// has fallen far below), or dBV over a fixed span.
class LevelAxis {
public:
    enum class Unit { Millivolts, DecibelsVolt };
    static constexpr double kTopDbv = 10.0;
    static constexpr double kBottomDbv = -130.0;
    // Fits below this share of the top, this many in a row, halve it.
    static constexpr double kShrinkBelow = 0.4;
    static constexpr int kShrinkAfter = 20;

    Unit unit() const { return unit_; }
    void setUnit(Unit unit) { unit_ = unit; }
    // The highest level now shown, in mV.
    void fit(double highestMv);
    double topMv() const { return topMv_; }

    // The value of a level in mV in the axis's unit.
    double value(double mv) const;
    // 0 at the bottom to 1 at the top.
    double position(double mv) const;
    double bottom() const;
    double top() const;
    AxisTicks ticks(int labels) const;

private:
    Unit unit_ = Unit::DecibelsVolt;
    double topMv_ = 1.0;
    int lowFits_ = 0;
};

// The smallest of 1, 2 and 5 times a power of ten at or above `value`.
double RoundUp(double value);

} // namespace duoscope
