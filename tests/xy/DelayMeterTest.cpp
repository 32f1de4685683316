// The delay of L against R from their cross-correlation: pulses, noise and
// sines delayed by known numbers of samples, whole and between samples.
#include "XyAnalysis.h"
#include "XySignals.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace duoscope;
using xysignals::Late;
using xysignals::Of;

constexpr int kFrames = DelayMeter::kFrames;

DelayReading Measure(const xysignals::Wave& right, const xysignals::Wave& left,
                     double noise = 0.0) {
    const auto block = xysignals::Stereo(right, left, kFrames, noise, 7);
    std::vector<double> r(kFrames), l(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        r[static_cast<std::size_t>(i)] = block[static_cast<std::size_t>(2 * i)];
        l[static_cast<std::size_t>(i)] = block[static_cast<std::size_t>(2 * i + 1)];
    }
    auto meter = std::make_unique<DelayMeter>();
    return meter->measure(r.data(), l.data());
}

TEST(DelayMeter, ReadsAKnownDelay) {
    const xysignals::Wave noise = xysignals::Noise(3000, kFrames, 11);
    const xysignals::Wave clicks = xysignals::Pulses(12000, 20, 2500); // 56.7 ms apart
    const xysignals::Wave fastClicks = xysignals::Pulses(12000, 10, 1000);
    const xysignals::Wave sine100 = Of({100, 9000, 10});
    const xysignals::Wave sine1k = Of({1000, 9000, 0, 0.2});
    const struct {
        const char* what;
        xysignals::Wave wave;
        double delay;  // frames, L after R
        double noise;  // counts RMS on each channel, independent
        double repeat; // frames; 0 when the delay is unique
        double bar;    // frames
    } cases[] = {
        {"noise at once", noise, 0, 0, 0, 0.01},
        {"noise", noise, 44, 0, 0, 0.01},
        {"noise, L first", noise, -30, 0, 0, 0.01},
        {"noise, far", noise, 500, 0, 0, 0.01},
        {"noise, farthest", noise, -1100, 0, 0, 0.01},
        {"noise in noise", noise, 44, 3000, 0, 0.1},
        {"clicks", clicks, 100, 0, 0, 0.05},
        {"clicks, L first", clicks, -7, 50, 0, 0.1},
        {"clicks every 22.7 ms", fastClicks, 100, 0, 1000, 0.05},
        {"100 Hz, between samples", sine100, 20.5, 0, 441, 0.02},
        {"1 kHz with a harmonic", sine1k, -3.25, 0, 44.1, 0.02},
        {"1 kHz in noise", sine1k, 10.75, 900, 44.1, 0.05},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DelayReading d = Measure(c.wave, Late(c.wave, c.delay), c.noise);
        ASSERT_TRUE(d.found);
        EXPECT_NEAR(d.frames, c.delay, c.bar);
        EXPECT_NEAR(d.repeatFrames, c.repeat, c.repeat > 0 ? 1.0 : 0.0);
        EXPECT_GT(d.likeness, c.noise > 0 ? 0.4 : 0.99);
    }
}

// Two signals unlike each other have no delay between them.
TEST(DelayMeter, UnlikeSignalsHaveNone) {
    const DelayReading d =
        Measure(xysignals::Noise(3000, kFrames, 1), xysignals::Noise(3000, kFrames, 2));
    EXPECT_FALSE(d.found);
    EXPECT_FALSE(Measure([](double) { return 0.0; }, xysignals::Noise(3000, kFrames, 2)).found);
}

// In the whole reading: the delay in milliseconds, to a hundredth of one.
TEST(DelayMeter, ReadingInMilliseconds) {
    const xysignals::Wave noise = xysignals::Noise(3000, kFrames, 5);
    auto analyser = std::make_unique<XyAnalyser>();
    const auto block = xysignals::Stereo(noise, Late(noise, 44), kFrames);
    const XyReadings r = analyser->analyse(block.data(), Calibration{}, Across::Right);
    ASSERT_TRUE(r.delay.found);
    EXPECT_NEAR(r.delayMilliseconds, 44 / 44.1, 0.001);
    EXPECT_EQ(r.repeatMilliseconds, 0.0);
}

} // namespace
