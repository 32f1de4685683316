/*
 * Checks the summary drawn from a response curve: its maximum, the half-power crossings on either
 * side, and the shape, bandwidth, Q or corner that follow from them. Small hand-made curves fix
 * the interpolation exactly, and a computed resonance compares the result with circuit theory.
 * Crossings are measured down from the curve's own maximum, not from 0 dB.
 */
#include "ResponseSummary.h"
#include "FrequencyPlan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace {

using namespace duoscope;

// Sets only frequency and gain; the levels and the phase keep their defaults.
ResponsePoint At(std::int32_t hz, double gainDb) {
    return {.hz = hz, .gainDb = gainDb};
}

TEST(ResponseSummary, InterpolatesTheCrossingsOnLogFrequency) {
    // Half way between 100 and 1000 Hz on log f is 316.23 Hz.
    const std::vector<ResponsePoint> points{At(10, -12), At(100, -6.0206), At(1000, 0),
                                            At(10000, -6.0206)};
    const ResponseSummary s = Summarize(points);
    ASSERT_FALSE(s.empty);
    EXPECT_EQ(s.maxHz, 1000);
    EXPECT_DOUBLE_EQ(s.maxGainDb, 0);
    ASSERT_TRUE(s.lowerHz && s.upperHz);
    const double expectedLower = std::pow(10.0, 2 + (6.0206 - kHalfPowerDb) / 6.0206);
    EXPECT_NEAR(*s.lowerHz, expectedLower, 1e-9);
    // The curve falls 6.0206 dB over this decade, so the crossing lies half way, near 3162 Hz. The
    // bandwidth is then about 2846 Hz and Q about 0.35.
    const double expectedUpper = std::pow(10.0, 3 + kHalfPowerDb / 6.0206);
    EXPECT_NEAR(*s.upperHz, expectedUpper, 1e-9);
    EXPECT_EQ(s.shape, ResponseShape::BandPass);
    EXPECT_NEAR(*s.bandwidthHz, expectedUpper - expectedLower, 1e-9);
    EXPECT_NEAR(*s.q, 1000 / (expectedUpper - expectedLower), 1e-12);
    EXPECT_FALSE(s.cornerHz);
}

TEST(ResponseSummary, LowPassAndHighPassHaveACorner) {
    const std::vector<ResponsePoint> low{At(100, -0.1), At(200, -1), At(400, -2.5), At(800, -6),
                                         At(1600, -12)};
    const ResponseSummary l = Summarize(low);
    EXPECT_EQ(l.shape, ResponseShape::LowPass);
    ASSERT_TRUE(l.cornerHz);
    // -3.1103 dB lies between -2.5 dB at 400 Hz and -6 dB at 800 Hz.
    EXPECT_NEAR(*l.cornerHz, 400 * std::pow(2.0, (0.1 + kHalfPowerDb - 2.5) / 3.5), 1e-3);
    EXPECT_FALSE(l.q);

    const std::vector<ResponsePoint> high{At(100, -20), At(200, -14), At(400, -8), At(800, -2.1),
                                          At(1600, -0.5)};
    const ResponseSummary h = Summarize(high);
    EXPECT_EQ(h.shape, ResponseShape::HighPass);
    ASSERT_TRUE(h.cornerHz);
    // The maximum is -0.5 dB at the last point, so the level sought is -3.51 dB, reached at about
    // 678 Hz.
    EXPECT_NEAR(*h.cornerHz, 400 * std::pow(2.0, (8 - 0.5 - kHalfPowerDb) / 5.9), 1e-3);
}

TEST(ResponseSummary, NoCrossingNoCornerAndGapsPassedOver) {
    // The maximum is -0.5 dB and the lowest gain -2 dB, so neither side falls far enough to cross.
    // The NAN at 200 Hz must not count as a drop.
    const std::vector<ResponsePoint> flat{At(100, -1), At(200, NAN), At(400, -0.5), At(800, -2)};
    const ResponseSummary s = Summarize(flat);
    EXPECT_EQ(s.maxHz, 400);
    EXPECT_FALSE(s.lowerHz);
    EXPECT_FALSE(s.upperHz);
    EXPECT_EQ(s.shape, ResponseShape::Other);
    EXPECT_TRUE(Summarize(std::vector<ResponsePoint>{At(100, NAN)}).empty);
    EXPECT_TRUE(Summarize({}).empty);
}

TEST(ResponseSummary, SeriesResonanceGivesItsQ) {
    // The band-pass of R = 100 Ω, L = 100 mH, C = 1 µF sampled at 50 points
    // per decade: f0 = 503.3 Hz, Q = √(L/C) / R = 3.162.
    const double r = 100, l = 0.1, c = 1e-6;
    std::vector<ResponsePoint> points;
    for (const std::int32_t hz : MakePlan({.fromHz = 20, .toHz = 20000, .pointsPerDecade = 50})) {
        const double w = 2 * std::numbers::pi * hz;
        // The voltage divider across R: at resonance the reactances cancel and the gain is 1, or 0
        // dB.
        const std::complex<double> h = r / std::complex<double>(r, w * l - 1 / (w * c));
        points.push_back(At(hz, 20 * std::log10(std::abs(h))));
    }
    const ResponseSummary s = Summarize(points);
    EXPECT_EQ(s.shape, ResponseShape::BandPass);
    // Neighbouring points differ by a factor of 10^(1/50), about 4.7 %, so the sampled maximum can
    // miss the true one by roughly half of that.
    EXPECT_NEAR(s.maxHz, 503.3, 503.3 * 0.025);
    EXPECT_NEAR(*s.q, std::sqrt(l / c) / r, 0.03);
    EXPECT_NEAR(*s.bandwidthHz, r / (2 * std::numbers::pi * l), 1.0);
}

} // namespace
