// The fundamental of a block, as the frequency readouts take it.
#include "Fundamental.h"
#include "FourHarmonicSynthesis.h"
#include "PeriodSynthesis.h"
#include "Signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using duoscope::Fundamental;
using duoscope::FundamentalMeter;
using Kind = Fundamental::Kind;

constexpr int kFrames = 8000;

class FundamentalTest : public ::testing::Test {
protected:
    Fundamental measure(const std::vector<std::int16_t>& samples) {
        const std::vector<std::int32_t> wide(samples.begin(), samples.end());
        return meter->measure(wide.data(), static_cast<int>(wide.size()));
    }

    std::unique_ptr<FundamentalMeter> meter = std::make_unique<FundamentalMeter>();
};

// Within 0.1 % or 1 Hz, whichever is larger, from 20 Hz to 2.5 kHz: from a
// tenth of the 1 mV range's scale (2.25 counts) to nearly full scale, at
// any phase.
TEST_F(FundamentalTest, SinesAreReadWithinATenthOfAPercentOrOneHertz) {
    for (double amplitude : {2.5, 225.0, 32000.0}) {
        for (double hz = 20.0; hz <= 2500.0; hz *= 1.09) {
            for (double phase : {0.0, 2.0}) {
                SCOPED_TRACE(::testing::Message() << hz << " Hz, " << amplitude << ", " << phase);
                const Fundamental f = measure(testsignals::Sine(hz, amplitude, kFrames, phase));
                ASSERT_EQ(f.kind, Kind::Periodic);
                EXPECT_NEAR(f.hz, hz, std::max(1.0, hz / 1000));
            }
        }
    }
    const Fundamental top = measure(testsignals::Sine(2500, 9000, kFrames));
    EXPECT_NEAR(top.hz, 2500, 0.01);
}

// A sine above the screen's limit never reads as one within it: the lags
// between samples are too coarse for its aliases to pass for a period.
TEST_F(FundamentalTest, SinesAboveTheLimitNeverReadWithinIt) {
    for (double amplitude : {3.0, 9000.0}) {
        for (double hz = 2501.0; hz < 22050.0; hz *= 1.013) {
            SCOPED_TRACE(::testing::Message() << hz << " Hz, " << amplitude);
            const Fundamental f = measure(testsignals::Sine(hz, amplitude, kFrames));
            EXPECT_FALSE(f.kind == Kind::Periodic && f.hz <= 2500) << f.hz;
        }
    }
}

TEST_F(FundamentalTest, SilenceNoiseAndSlowSignals) {
    const struct {
        const char* name;
        std::vector<std::int16_t> samples;
        Kind kind;
    } cases[] = {
        {"silence", std::vector<std::int16_t>(kFrames), Kind::None},
        {"an offset alone", std::vector<std::int16_t>(kFrames, 700), Kind::None},
        {"noise", testsignals::Noise(3000, 1, kFrames), Kind::None},
        {"noise of a count or two", testsignals::Noise(2, 7, kFrames), Kind::None},
        // Less than one and a third periods in the block.
        {"5 Hz", testsignals::Sine(5, 9000, kFrames), Kind::Slow},
        {"7 Hz", testsignals::Sine(7, 9000, kFrames), Kind::Slow},
        {"9 Hz", testsignals::Sine(9, 9000, kFrames), Kind::Periodic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(measure(c.samples).kind, c.kind);
    }
    EXPECT_EQ(meter->measure(nullptr, 0).kind, Kind::None);
}

// A sine that noise of a third of its level rides on still reads true; at
// the noise's own level it is no longer told from noise.
TEST_F(FundamentalTest, NoisySines) {
    const auto noisy = [](double hz, int noise) {
        std::vector<std::int16_t> v = testsignals::Sine(hz, 3000, kFrames);
        const std::vector<std::int16_t> n = testsignals::Noise(noise, 3, kFrames);
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = static_cast<std::int16_t>(v[i] + n[i]);
        return v;
    };
    for (double hz : {31.0, 138.8, 440.0, 2222.0}) {
        SCOPED_TRACE(hz);
        const Fundamental f = measure(noisy(hz, 1000));
        ASSERT_EQ(f.kind, Kind::Periodic);
        EXPECT_NEAR(f.hz, hz, std::max(1.0, hz / 1000));
    }
    EXPECT_EQ(measure(noisy(440, 6000)).kind, Kind::None);
}

// The synthesizers' tones, looped at their rates: the fundamental whatever
// the harmonics, a missing or weak one too. A tone of even harmonics only
// repeats at twice the slider's frequency, and reads so.
TEST_F(FundamentalTest, SynthesizerTonesReadTheirFundamental) {
    struct Tone30 {
        const char* name;
        int (*percent)(int k); // of harmonic k
        int rateCode;
        double hz;
    };
    const Tone30 tones30[] = {
        {"start", [](int k) { return k == 1 ? 50 : 0; }, 22, 220},
        {"three harmonics", [](int k) { return k == 1   ? 50
                                               : k == 2 ? 50
                                               : k == 3 ? 40
                                                        : 0; }, 22,
         220},
        {"no fundamental", [](int k) { return k == 2 || k == 3 ? 50 : 0; }, 22, 220},
        {"a weak fundamental", [](int k) { return k == 1   ? 5
                                                  : k == 2 ? 50
                                                           : 0; }, 30, 300},
        {"even harmonics only", [](int k) { return k == 2 || k == 4 ? 50 : 0; }, 22, 440},
        {"thirty, falling", [](int k) { return 100 / k; }, 10, 100},
        {"thirty at 20 %", [](int) { return 20; }, 33, 330},
        {"29 and 30", [](int k) { return k >= 29 ? 100 : 0; }, 10, 100},
        {"ten at 100 %, clipped", [](int k) { return k <= 10 ? 100 : 0; }, 44, 440},
    };
    for (const Tone30& t : tones30) {
        SCOPED_TRACE(t.name);
        ovtone30::HarmonicTable table{};
        for (int k = 1; k <= 30; ++k)
            table[static_cast<std::size_t>(k - 1)] = static_cast<std::uint16_t>(t.percent(k));
        const Fundamental f = measure(
            testsignals::LoopedTone(ovtone30::SynthesizePeriod(table), t.rateCode * 1000, kFrames));
        ASSERT_EQ(f.kind, Kind::Periodic);
        EXPECT_NEAR(f.hz, t.hz, t.hz / 1000);
    }

    struct Tone4 {
        const char* name;
        ovtone4::FourHarmonicState state;
        double hz;
    };
    const Tone4 tones4[] = {
        {"start", {50, 0, 0, 0, 0, 0, 0, 22}, 440},
        {"all four", {50, 30, 30, 30, 0, 0, 0, 10}, 200},
        {"all four, shifted", {50, 30, 30, 30, 100, 50, 200, 23}, 460},
        {"no fundamental", {0, 30, 30, 30, 0, 0, 0, 15}, 300},
        {"a fundamental of 1 %", {1, 30, 0, 0, 0, 0, 0, 12}, 240},
        {"second and fourth only", {0, 30, 0, 30, 0, 0, 0, 20}, 800},
    };
    for (const Tone4& t : tones4) {
        SCOPED_TRACE(t.name);
        const Fundamental f = measure(testsignals::LoopedTone(
            ovtone4::SynthesizeFourHarmonics(t.state), t.state.F1Position * 1000, kFrames));
        ASSERT_EQ(f.kind, Kind::Periodic);
        EXPECT_NEAR(f.hz, t.hz, t.hz / 1000);
    }
}

} // namespace
