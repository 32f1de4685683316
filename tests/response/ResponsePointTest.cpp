/*
 * Checks how lock-in results of a stereo signal are averaged into one response point, and how
 * phase angles are wrapped and unwrapped. Synthetic signals go through LockIn into
 * PointAverage::add, and result applies the calibration to give levels, gain and phase. Gain and
 * phase are taken relative to the reference channel, while the levels stay with their own
 * channels.
 */
#include "ResponsePoint.h"
#include "LockIn.h"
#include "Synthetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace duoscope;

TEST(PointAverage, LevelsAreTheReadoutsMillivolts) {
    // A sine of peak A counts reads A ÷ 2 × factor.
    PointAverage average(Reference::Right);
    // StereoSignal takes the right tone first, so the 9000 peak is the right channel's and reads
    // 9000 · 0.066424 ÷ 2 = 298.9 mV.
    average.add(
        LockIn(StereoSignal(500, 8000, Tone{.peak = 9000}, Tone{.peak = 4500}), 500, 44100));
    const ResponsePoint p = average.result(500, Calibration{0.066465, 0.066424});
    EXPECT_EQ(p.hz, 500);
    EXPECT_NEAR(p.rightMv, 9000 * 0.066424 / 2, 0.001);
    EXPECT_NEAR(p.leftMv, 4500 * 0.066465 / 2, 0.001);
    EXPECT_NEAR(p.gainDb, 20 * std::log10(p.leftMv / p.rightMv), 1e-12);
}

TEST(PointAverage, StretchesFromSeparateBurstsAddCoherently) {
    // Each burst starts at its own phase; only L relative to R matters.
    PointAverage average(Reference::Right);
    for (const double start : {0.0, 123.0, -71.0, 250.0})
        average.add(LockIn(StereoSignal(101, 8000, Tone{.peak = 9000, .phaseDeg = start},
                                        Tone{.peak = 3000, .phaseDeg = start - 60}),
                           101, 44100));
    const ResponsePoint p = average.result(101, Calibration{1, 1});
    EXPECT_NEAR(p.gainDb, 20 * std::log10(1.0 / 3), 0.001);
    EXPECT_NEAR(p.phaseDeg, -60, 0.01);
    // 8000 frames hold 18.32 periods of 101 Hz, of which 18 whole ones count for each burst.
    EXPECT_NEAR(average.periods(), 4 * 18, 0.01);
}

TEST(PointAverage, LeftAsReferenceTurnsGainAndPhaseAround) {
    const auto signal =
        StereoSignal(700, 8000, Tone{.peak = 9000}, Tone{.peak = 2000, .phaseDeg = 35});
    PointAverage byRight(Reference::Right);
    PointAverage byLeft(Reference::Left);
    byRight.add(LockIn(signal, 700, 44100));
    byLeft.add(LockIn(signal, 700, 44100));
    const ResponsePoint r = byRight.result(700, Calibration{1, 1});
    const ResponsePoint l = byLeft.result(700, Calibration{1, 1});
    // Swapping the reference inverts the ratio: 2000 ÷ 9000 is -13.06 dB one way and +13.06 dB the
    // other.
    EXPECT_NEAR(l.gainDb, -r.gainDb, 1e-9);
    EXPECT_NEAR(l.phaseDeg, -r.phaseDeg, 1e-9);
    EXPECT_NEAR(l.leftMv, r.leftMv, 1e-9);
    EXPECT_NEAR(l.rightMv, r.rightMv, 1e-9);
}

TEST(PointAverage, SilenceHasNoGainOrPhase) {
    PointAverage average(Reference::Right);
    average.add(LockIn(StereoSignal(500, 8000, Tone{}, Tone{.peak = 1000}), 500, 44100));
    const ResponsePoint p = average.result(500, Calibration{});
    EXPECT_EQ(p.rightMv, 0);
    EXPECT_TRUE(std::isnan(p.gainDb));
    EXPECT_TRUE(std::isnan(p.phaseDeg));
    // An average to which nothing was added gives NAN as well.
    EXPECT_TRUE(std::isnan(PointAverage(Reference::Right).result(1, Calibration{}).gainDb));
}

struct Wrap {
    double in, out;
};
class WrapCases : public ::testing::TestWithParam<Wrap> {};
// The range is open at -180 and closed at 180, so -180 and 540 both become 180.
INSTANTIATE_TEST_SUITE_P(Angles, WrapCases,
                         ::testing::Values(Wrap{0, 0}, Wrap{180, 180}, Wrap{-180, 180},
                                           Wrap{540, 180}, Wrap{-190, 170}, Wrap{190, -170},
                                           Wrap{-179.5, -179.5}, Wrap{720.25, 0.25}));
TEST_P(WrapCases, IntoMinus180To180) {
    EXPECT_DOUBLE_EQ(WrapDegrees(GetParam().in), GetParam().out);
}

TEST(UnwrapDegrees, FollowsTheCurvePastHalfATurn) {
    const std::vector<double> in{10, -90, 170, -170, -150, NAN, 100, -10};
    const std::vector<double> out = UnwrapDegrees(in);
    // Each value moves by whole turns to lie nearest the last finite one: 170 after -90 becomes
    // -190. The NAN stays in place and is bridged, so 100 is compared with -150 and becomes -260,
    // and -10 then becomes -370.
    const std::vector<double> expected{10, -90, -190, -170, -150, NAN, -260, -370};
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        // NAN compares unequal to itself and needs its own check.
        if (std::isnan(expected[i]))
            EXPECT_TRUE(std::isnan(out[i]));
        else
            EXPECT_DOUBLE_EQ(out[i], expected[i]) << i;
    }
}

} // namespace
