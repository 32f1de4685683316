#include "LockIn.h"
#include "ResponsePoint.h"
#include "Synthetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using duoscope::Calibration;
using duoscope::LockIn;
using duoscope::PointAverage;
using duoscope::Reference;
using duoscope::ResponsePoint;

double Db(double ratio) {
    return 20 * std::log10(ratio);
}

// A point from one stretch of `frames` frames: L is R times `gain` and
// turned by `phaseDeg`.
ResponsePoint Measure(double hz, int frames, Tone right, Tone left) {
    PointAverage average(Reference::Right);
    average.add(LockIn(StereoSignal(hz, frames, right, left), hz, 44100));
    // Equal factors: the gain is the ratio of counts.
    return average.result(static_cast<std::int32_t>(hz), Calibration{0.1, 0.1});
}

struct Case {
    double hz;
    int frames;
    double gain;
    double phaseDeg;
};

class LockInCases : public ::testing::TestWithParam<Case> {};

// Odd and even hertz, a stretch of less than two periods, one that the
// sample grid cannot cut into whole periods, up to 20 kHz.
INSTANTIATE_TEST_SUITE_P(Frequencies, LockInCases,
                         ::testing::Values(Case{10, 8000, 0.5, -45}, Case{101, 8000, 0.9, 30},
                                           Case{482, 16000, 0.7071, -45},
                                           Case{997, 8000, 3.2, -170},
                                           Case{4410, 8000, 0.05, 179.5},
                                           Case{19999, 8000, 0.01, -90}));

TEST_P(LockInCases, PureSineGivesGainAndPhase) {
    const Case c = GetParam();
    const ResponsePoint p = Measure(c.hz, c.frames, Tone{.peak = 9000, .phaseDeg = 17},
                                    Tone{.peak = 9000 * c.gain, .phaseDeg = 17 + c.phaseDeg});
    // Only the rounding to counts stands between the fit and the formula.
    EXPECT_NEAR(p.gainDb, Db(c.gain), 0.002 / c.gain);
    EXPECT_NEAR(p.phaseDeg, c.phaseDeg, 0.01 / c.gain);
}

TEST_P(LockInCases, HarmonicsAndOffsetFallOut) {
    const Case c = GetParam();
    // Harmonics above half the sample rate fold back onto others; keep them below.
    const double h = 3 * c.hz < 22050 ? 1 : 0;
    const ResponsePoint p = Measure(
        c.hz, c.frames, Tone{.peak = 8000, .phaseDeg = -60, .harmonic2 = 0.3 * h, .offset = 400},
        Tone{.peak = 8000 * c.gain,
             .phaseDeg = -60 + c.phaseDeg,
             .harmonic2 = 0.2 * h,
             .harmonic3 = 0.1 * h,
             .offset = -250});
    EXPECT_NEAR(p.gainDb, Db(c.gain), 0.003 / c.gain);
    EXPECT_NEAR(p.phaseDeg, c.phaseDeg, 0.02 / c.gain);
}

TEST(LockIn, NoiseAtATenthOfTheSignalStaysWithinTheBar) {
    // Noise at 10 % of each channel's RMS, one burst of 16,000 frames, over
    // many seeds: the worst stays inside 0.2 dB and 2°.
    double worstDb = 0, worstDeg = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        for (const double hz : {20.0, 333.0, 9999.0}) {
            PointAverage average(Reference::Right);
            average.add(
                LockIn(StereoSignal(hz, 16000, Tone{.peak = 9000, .noiseOfRms = 0.1},
                                    Tone{.peak = 300, .phaseDeg = -80, .noiseOfRms = 0.1}, seed),
                       hz, 44100));
            const ResponsePoint p = average.result(1, Calibration{1, 1});
            worstDb = std::max(worstDb, std::fabs(p.gainDb - Db(300.0 / 9000)));
            worstDeg = std::max(worstDeg, std::fabs(p.phaseDeg + 80));
        }
    }
    EXPECT_LT(worstDb, 0.2);
    EXPECT_LT(worstDeg, 2.0);
}

TEST(LockIn, UsesTheMostWholePeriodsThatFit) {
    const auto signal = StereoSignal(1000, 8000, Tone{.peak = 1}, Tone{.peak = 1});
    const auto fit = LockIn(signal, 1000, 44100);
    // 8000 frames hold 181.4 periods of 1 kHz: 181 periods are 7982.1 frames.
    EXPECT_EQ(fit.frames, 7982);
    EXPECT_NEAR(fit.periods, 181.0, 0.003);
    // Less than one period: all of it.
    const auto shortFit = LockIn(std::span(signal).first(2 * 30), 1000, 44100);
    EXPECT_EQ(shortFit.frames, 30);
    EXPECT_NEAR(shortFit.periods, 30 / 44.1, 1e-12);
}

TEST(LockIn, PhasorIsPeakAndPhaseAtTheFirstFrame) {
    // cos at frame 0 is phase 0: sin(w + 90°). The rounding to counts
    // repeats every period of 441 Hz (100 frames) and moves the peak by
    // less than half a count.
    const auto fit = LockIn(StereoSignal(441, 8000, Tone{.peak = 10000, .phaseDeg = 90},
                                         Tone{.peak = 5000, .phaseDeg = 0}),
                            441, 44100);
    EXPECT_NEAR(std::abs(fit.right), 10000, 0.5);
    EXPECT_NEAR(std::arg(fit.right), 0, 0.5 / 10000);
    EXPECT_NEAR(std::abs(fit.left), 5000, 0.5);
    EXPECT_NEAR(std::arg(fit.left), -std::numbers::pi / 2, 0.5 / 5000);
}

} // namespace

namespace {

// What the fit leaves is the noise's own RMS, and the point's standard
// uncertainties are what the gain and phase scatter by over many noisy
// stretches.
TEST(LockIn, ResidualAndUncertaintyAreTheNoises) {
    const int seeds = 300;
    double z2Gain = 0, z2Phase = 0;
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        const auto signal =
            StereoSignal(333, 8820, Tone{.peak = 9000, .noiseOfRms = 0.1},
                         Tone{.peak = 3000, .phaseDeg = -40, .noiseOfRms = 0.1}, seed);
        const auto fit = LockIn(signal, 333, 44100);
        EXPECT_NEAR(fit.rightResidual, 0.1 * 9000 / std::sqrt(2.0), 0.05 * 636);
        EXPECT_NEAR(fit.leftResidual, 0.1 * 3000 / std::sqrt(2.0), 0.05 * 212);
        PointAverage average(Reference::Right);
        average.add(fit);
        const ResponsePoint p = average.result(333, Calibration{1, 1});
        z2Gain += std::pow((p.gainDb - Db(1.0 / 3)) / p.gainUncertaintyDb, 2);
        z2Phase += std::pow((p.phaseDeg + 40) / p.phaseUncertaintyDeg, 2);
    }
    EXPECT_NEAR(std::sqrt(z2Gain / seeds), 1.0, 0.1);
    EXPECT_NEAR(std::sqrt(z2Phase / seeds), 1.0, 0.1);
}

} // namespace

namespace {

// Full scale is counted on each channel, and a clipped sine's share at
// full scale tells its true peak: cos(πp/2) = 32767 / peak.
TEST(LockIn, FullScaleIsCountedAndTellsThePeak) {
    const auto below =
        LockIn(StereoSignal(1000, 8820, Tone{.peak = 32000}, Tone{.peak = 32766}), 1000, 44100);
    EXPECT_EQ(below.rightFullScale, 0);
    EXPECT_EQ(below.leftFullScale, 0);
    const auto clipped =
        LockIn(StereoSignal(1000, 8820, Tone{.peak = 9000}, Tone{.peak = 60000}), 1000, 44100);
    EXPECT_EQ(clipped.rightFullScale, 0);
    const double share = 1 - 2 / std::numbers::pi * std::asin(32767.0 / 60000);
    EXPECT_NEAR(clipped.leftFullScale, share * clipped.frames, 0.01 * clipped.frames);
    PointAverage average(Reference::Right);
    average.add(clipped);
    const ResponsePoint p = average.result(1000, Calibration{1, 1});
    EXPECT_TRUE(p.overloaded);
    EXPECT_NEAR(p.overloadPeakCounts, 60000, 1500);
    PointAverage clean(Reference::Right);
    clean.add(below);
    EXPECT_FALSE(clean.result(1000, Calibration{1, 1}).overloaded);
}

} // namespace
