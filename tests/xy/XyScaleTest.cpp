// The figure's axes: ranges of the 1, 2, 5 series, the grid's steps, and
// the automatic range that does not flicker.
#include "XyScale.h"

#include <gtest/gtest.h>

namespace {

using namespace duoscope;

TEST(XyScale, RangesAndGridSteps) {
    const struct {
        double millivolts, range, step;
    } cases[] = {
        {0.0, 1, 0.2},     {0.5, 1, 0.2},         {1.0, 1, 0.2},         {1.01, 2, 0.5},
        {4.9, 5, 1},       {99.9, 100, 20},       {150, 200, 50},        {480, 500, 100},
        {1200, 2000, 500}, {49000, 50000, 10000}, {80000, 50000, 10000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RangeHolding(c.millivolts), c.range) << c.millivolts;
        EXPECT_DOUBLE_EQ(GridStep(c.range), c.step) << c.range;
    }
    EXPECT_EQ(RangeMillivolts(VoltRange::mV1), 1);
    EXPECT_EQ(RangeMillivolts(VoltRange::mV100), 100);
    EXPECT_EQ(RangeMillivolts(VoltRange::V2), 2000);
    EXPECT_EQ(RangeMillivolts(VoltRange::V50), 50000);
}

TEST(XyScale, AutomaticRangeRisesAtOnceAndFallsWhenCalm) {
    AutoRange range;
    const struct {
        double peak, range;
    } steps[] = {
        {80, 100},  {95, 200},            // 95 mV and its headroom need 200
        {60, 200},  {60, 200}, {60, 100}, // three calm readings
        {150, 200}, {40, 200}, {150, 200}, {40, 200}, {40, 200},
        {40, 50},   {0.2, 50}, {0.2, 50},  {0.2, 1},
    };
    for (const auto& s : steps)
        EXPECT_EQ(range.update(s.peak), s.range) << s.peak;
}

} // namespace
