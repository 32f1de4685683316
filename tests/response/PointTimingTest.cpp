// How long a point of a response run plays and which frames it measures.
#include "PointTiming.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace duoscope;

constexpr double kRate = 44100;

// The measured periods in two halves after a fixed settling time, or twice
// over for the automatic settling's check; each window a frame longer than
// its periods.
TEST(PointTiming, MeasuresWholePeriodsForAtLeastATenthOfASecond) {
    struct Case {
        double hz;
        int periods;
        int measured; // in all
        int first;    // in the first window
        Windows windows;
    };
    for (const Case c :
         {Case{20, 10, 10, 5, Windows::Halves}, Case{100, 10, 10, 5, Windows::Halves},
          Case{1000, 10, 100, 50, Windows::Halves}, Case{1001, 10, 101, 50, Windows::Halves},
          Case{20000, 1, 2000, 1000, Windows::Halves}, Case{10, 1000, 1000, 500, Windows::Halves},
          Case{10, 1, 2, 1, Windows::Halves}, Case{100, 10, 20, 10, Windows::Twice},
          Case{503.29, 10, 102, 51, Windows::Twice}, Case{20, 10, 20, 10, Windows::Twice}}) {
        SCOPED_TRACE(c.hz);
        const PointTiming t = TimePoint(c.hz, 0.2, c.periods, 0.03, kRate, c.windows);
        EXPECT_EQ(t.periods, c.measured);
        EXPECT_NEAR(t.windowSeconds[0], c.first / c.hz + 1 / kRate, 1e-12);
        EXPECT_NEAR(t.windowSeconds[1], (c.measured - c.first) / c.hz + 1 / kRate, 1e-12);
        EXPECT_NEAR(t.measureSeconds, c.measured / c.hz + 2 / kRate, 1e-12);
        EXPECT_DOUBLE_EQ(t.windowStart(), 0.23);
        EXPECT_DOUBLE_EQ(t.splitAt(), 0.23 + t.windowSeconds[0]);
        EXPECT_EQ(t.toneSamples, std::llround(std::ceil((0.26 + t.measureSeconds) * kRate)));
    }
}

TEST(PointTiming, FramesWithinAStretchOfTime) {
    // Frames at 0, 1/F, 2/F, ...: those at or after `from` and before `to`.
    const auto r = FramesWithin(1.0, 100, 1.0 + 10 / kRate, 1.0 + 20.5 / kRate, kRate);
    EXPECT_EQ(r.first, 10);
    EXPECT_EQ(r.last, 21);
    EXPECT_TRUE(r.ended);
    const auto before = FramesWithin(1.0, 100, 0.5, 1.0 + 100 / kRate, kRate);
    EXPECT_EQ(before.first, 0);
    EXPECT_EQ(before.last, 100);
    EXPECT_TRUE(before.ended); // the next block's first frame is at `to`
    const auto after = FramesWithin(1.0, 100, 1.0 + 50 / kRate, 2.0, kRate);
    EXPECT_EQ(after.first, 50);
    EXPECT_EQ(after.last, 100);
    EXPECT_FALSE(after.ended);
}

} // namespace
