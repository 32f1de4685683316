// Fractions of two frequencies with terms up to 8, the figure's turning,
// and the exact frequency a rough reading is refined to.
#include "FrequencyRatio.h"
#include "ToneFit.h"
#include "XySignals.h"

#include <gtest/gtest.h>

namespace {

using namespace duoscope;

TEST(FrequencyRatio, NearestFractionInLowestTerms) {
    const struct {
        double ratio;
        int p, q;
        double error;
    } cases[] = {
        {1.5, 3, 2, 0},
        {0.6666, 2, 3, 1e-4},
        {1.0, 1, 1, 0},
        {2.0, 2, 1, 0},
        {8.0, 8, 1, 0},
        {0.125, 1, 8, 0},
        {1.142857, 8, 7, 3e-7},
        {1.001, 1, 1, 1e-3},
        {9.0, 8, 1, 0.125},
        {0.1, 1, 8, 0.2},
        {1.618034, 8, 5, 0.011271},
    };
    for (const auto& c : cases) {
        const Fraction f = NearestFraction(c.ratio);
        EXPECT_EQ(f.p, c.p) << c.ratio;
        EXPECT_EQ(f.q, c.q) << c.ratio;
        EXPECT_NEAR(f.error, c.error, 1e-6) << c.ratio;
    }
    EXPECT_EQ(NearestFraction(0.0).p, 0);
    EXPECT_EQ(NearestFraction(-1.0).p, 0);
}

TEST(FrequencyRatio, TurningIsTheBeatOfTheFigure) {
    EXPECT_NEAR(TurningHz(100.2, 100, {1, 1}), 0.2, 1e-9);
    EXPECT_DOUBLE_EQ(TurningHz(150, 100, {3, 2}), 0.0);
    EXPECT_NEAR(TurningHz(150.1, 100, {3, 2}), 0.2, 1e-9);
    EXPECT_NEAR(TurningHz(99.9, 300, {1, 3}), 0.3, 1e-9);
}

// A rough fundamental up to a few hertz off becomes the exact one, on
// sines with harmonics and noise, from 20 Hz to 2.5 kHz.
TEST(ToneFit, RefinesARoughFrequency) {
    const struct {
        double hz;
        double rough;
        double noise;
        double bar;
    } cases[] = {
        {20, 20.3, 0, 1e-3},      {50, 49, 0, 1e-4},         {99.9, 100, 0, 1e-4},
        {440, 443, 0, 1e-4},      {1234.5, 1230, 0, 1e-4},   {2500, 2502.5, 0, 1e-4},
        {482, 482.29, 900, 5e-3}, {1000.25, 999, 300, 2e-3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hz);
        const xysignals::Sine left{c.hz, 9000, 33, 0.3, 0.2};
        const auto block =
            xysignals::Stereo([](double) { return 0.0; }, xysignals::Of(left), 32768, c.noise);
        const double hz = RefineFrequency(block, InputChannel::Left, c.rough, 44100.0);
        EXPECT_NEAR(hz, c.hz, c.bar);
        const std::complex<double> phasor = PhasorAt(block, InputChannel::Left, hz, 44100.0);
        EXPECT_NEAR(std::abs(phasor), 9000, 9000 * (c.noise > 0 ? 5e-3 : 1e-4));
    }
}

} // namespace
