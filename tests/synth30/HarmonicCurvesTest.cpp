/*
 * Checks the pixel coordinates of the harmonic curves and their sum against values worked out for
 * one window size. A table of amplitudes goes into Compute(), and the tests then read single
 * points from p = 0 to 300, one period of the fundamental.
 */
#include "HarmonicCurves.h"

#include <gtest/gtest.h>

using ovtone30::HarmonicCurves;
using ovtone30::HarmonicTable;

namespace {

HarmonicTable StartTable() {
    HarmonicTable t{};
    t[0] = 50;
    return t;
}

} // namespace

// 1024 x 700: sx = 709/300, sy = 2.5, the axis at 350.
TEST(HarmonicCurves, StartStateOnAClientAreaOf1024By700) {
    HarmonicCurves c;
    c.Compute(1024, 700, StartTable());
    EXPECT_EQ(c.AxisRow(), 350);
    EXPECT_EQ(c.Right(), 1024);
    // X(75) is 315 + 75 * 709/300 = 492.25, drawn at 492; Y is 350 - 50 * 2.5 = 225, since y grows
    // downwards.
    const struct {
        int p, x, y;
    } points[] = {{0, 315, 350}, {75, 492, 225}, {225, 847, 475}, {300, 1024, 350}};
    for (const auto& pt : points) {
        SCOPED_TRACE(pt.p);
        EXPECT_EQ(c.X(pt.p), pt.x);
        EXPECT_EQ(c.Y(1, pt.p), pt.y);
        EXPECT_EQ(c.SumY(pt.p), pt.y);
    }
    for (int p = 0; p <= 300; ++p)
        ASSERT_EQ(c.SumY(p), c.Y(1, p)) << p;
}

TEST(HarmonicCurves, SilentHarmonicsLieOnTheAxis) {
    HarmonicCurves c;
    c.Compute(1024, 700, HarmonicTable{});
    for (int p = 0; p <= 300; ++p) {
        ASSERT_EQ(c.SumY(p), 350) << p;
        for (int h = 1; h <= 30; ++h)
            ASSERT_EQ(c.Y(h, p), 350) << h << ' ' << p;
    }
}

TEST(HarmonicCurves, TheSumIsRoundedOnceAndRunsBeyondTheWindow) {
    HarmonicTable t{};
    t[0] = 100;
    t[2] = 40;
    HarmonicCurves c;
    c.Compute(1024, 700, t);
    // p = 75: the fundamental's crest (250) and the third's trough (100).
    EXPECT_EQ(c.Y(1, 75), 100);
    // 40 % is 100 pixels: 350 + 100 = 450 here, and the sum is 350 - 250 + 100 = 200.
    EXPECT_EQ(c.Y(3, 75), 450);
    EXPECT_EQ(c.SumY(75), 200);
    EXPECT_EQ(c.Y(3, 25), 250);

    // The 30 sines add up to about 17 at p = 2, so the sum lies near 350 - 17 * 250 = -3900.
    t.fill(100);
    c.Compute(1024, 700, t);
    // Thirty harmonics at 100 % at p = 2: far above the top of the window.
    EXPECT_LT(c.SumY(2), -2000);
}
