// The spectrum's measurement on the input as it arrives: whole transforms
// of continuous input only, and the spectrogram with the fundamental's
// track on a frequency that steps.
#include "SpectrumEngine.h"
#include "Signals.h"
#include "Tones.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

namespace {

using duoscope::Spectrogram;
using duoscope::SpectrumChannel;
using duoscope::SpectrumEngine;

// A sine that steps from one frequency to the next each `seconds`, its
// phase unbroken, on L; R stays silent.
std::vector<std::int16_t> SteppingSine(const std::vector<double>& steps, double seconds) {
    std::vector<std::int16_t> left;
    double phase = 0.0;
    for (double hz : steps)
        for (int i = 0; i < seconds * 44100; ++i) {
            left.push_back(static_cast<std::int16_t>(std::lround(8000 * std::sin(phase))));
            phase += 2 * std::numbers::pi * hz / 44100;
        }
    return testsignals::Stereo(std::vector<std::int16_t>(left.size()), left);
}

void Deliver(SpectrumEngine& e, const std::vector<std::int16_t>& frames, std::size_t from,
             std::size_t count) {
    e.bufferFilled(frames.data() + 2 * from, static_cast<int>(4 * count));
}

} // namespace

TEST(SpectrumEngine, AnUpdateNeedsAWholeTransformOfContinuousInput) {
    auto e = std::make_unique<SpectrumEngine>();
    duoscope::SpectrumSettings s;
    s.length = 16384;
    e->configure(s);
    const std::vector<std::int16_t> input = testsignals::Stereo(
        testsignals::Sine(1000, 9000, 48000), testsignals::Sine(500, 4000, 48000));
    e->burstStarted();
    Deliver(*e, input, 0, 8000);
    EXPECT_EQ(e->framesMissing(8000), 8384);
    EXPECT_FALSE(e->update(8000));
    Deliver(*e, input, 8000, 8000);
    EXPECT_FALSE(e->update(16000));
    Deliver(*e, input, 16000, 8000);
    ASSERT_TRUE(e->update(24000));
    EXPECT_EQ(e->updatedTo(), 24000);
    EXPECT_NEAR(e->peak().hz, 500, 0.01);
    // Both channels' spectra: the sines in their bins, at their RMS.
    const int bin1000 = static_cast<int>(std::lround(1000 / e->binHz()));
    const int bin500 = static_cast<int>(std::lround(500 / e->binHz()));
    EXPECT_NEAR(e->levels(SpectrumChannel::Right)[bin1000], 9000 / std::numbers::sqrt2, 5);
    EXPECT_NEAR(e->levels(SpectrumChannel::Left)[bin500], 4000 / std::numbers::sqrt2, 3);
    EXPECT_LT(e->levels(SpectrumChannel::Left)[bin1000], 1);

    // A new burst does not continue the last: a whole transform again.
    e->burstStarted();
    Deliver(*e, input, 24000, 8000);
    EXPECT_FALSE(e->update(32000));
    EXPECT_EQ(e->updatedTo(), 24000);
    Deliver(*e, input, 32000, 8000);
    EXPECT_FALSE(e->update(40000));
    EXPECT_EQ(e->framesMissing(40000), 384);
    // The analysed channel is R now: its peak.
    s.analysed = SpectrumChannel::Right;
    e->configure(s);
    Deliver(*e, input, 40000, 8000);
    ASSERT_TRUE(e->update(48000));
    EXPECT_NEAR(e->peak().hz, 1000, 0.01);
}

// Buffers whose first frames were recorded where their count puts them
// continue the last; one that the server recorded a tenth of a second
// later than the last one's end (it skipped some sound) does not, however
// the burst goes on.
TEST(SpectrumEngine, ABufferOffItsPlaceInTheCountStartsAnew) {
    auto e = std::make_unique<SpectrumEngine>();
    duoscope::SpectrumSettings s;
    s.length = 16384;
    e->configure(s);
    std::int64_t now = 0;
    std::optional<std::int64_t> age;
    e->setTiming([&] { return age; }, [&] { return now; });
    const std::vector<std::int16_t> input =
        testsignals::Stereo(testsignals::Sine(300, 9000, 8000), testsignals::Sine(300, 9000, 8000));
    constexpr std::int64_t kBufferNs = 8000 * 1'000'000'000LL / 44100;
    e->burstStarted();
    for (int b = 0; b < 4; ++b) {
        now += kBufferNs + (b == 2 ? 3'000'000 : 0); // a little late: jitter
        age = 8000 + 441 * (b == 3);                 // or told so: 10 ms
        Deliver(*e, input, 0, 8000);
    }
    EXPECT_EQ(e->framesMissing(32000), 0);
    now += kBufferNs + 100'000'000;
    age = 8000;
    Deliver(*e, input, 0, 8000);
    EXPECT_EQ(e->framesMissing(40000), 16384 - 8000);
    // An input's clock that drifts from the steady one, 2 ms a buffer:
    // no break, however far it has drifted.
    now += kBufferNs;
    Deliver(*e, input, 0, 8000);
    for (int b = 0; b < 20; ++b) {
        now += kBufferNs + 2'000'000;
        Deliver(*e, input, 0, 8000);
    }
    EXPECT_EQ(e->framesMissing(e->history().total()), 0);
    // Without the input's word, the count alone.
    age.reset();
    now += 5 * kBufferNs;
    Deliver(*e, input, 0, 8000);
    EXPECT_EQ(e->framesMissing(e->history().total()), 0);
}

// Updates every 90 ms on a sine stepping 300, 450 and 600 Hz a second
// each, with a stall of half a second: a column at each tenth of a second
// of input, dark where the stall missed it, the brightest bin and the
// track on the step's frequency wherever the column's transform lies
// within one step.
TEST(SpectrumEngine, TheSpectrogramAndItsTrackFollowAFrequencyThatSteps) {
    auto e = std::make_unique<SpectrumEngine>();
    duoscope::SpectrumSettings s;
    s.length = 8192;
    s.window = duoscope::WindowKind::Hann;
    e->configure(s);
    const std::vector<double> steps = {300, 450, 600};
    const std::vector<std::int16_t> input = SteppingSine(steps, 1.0);
    const std::size_t frames = input.size() / 2;
    constexpr std::size_t kTick = 3969;
    for (std::size_t at = 0; at + kTick <= frames; at += kTick) {
        Deliver(*e, input, at, kTick);
        const bool stalled = at > 66150 && at < 88200;
        if (!stalled)
            e->update(static_cast<std::int64_t>(at + kTick));
    }
    const Spectrogram& g = e->spectrogram();
    ASSERT_GE(g.columns(), 25);
    int checked = 0;
    int dark = 0;
    for (int age = 0; age < g.columns(); ++age) {
        const Spectrogram::Column c = g.column(age);
        EXPECT_EQ(c.endFrame % 4410, 0);
        if (age > 0) {
            EXPECT_EQ(g.column(age - 1).endFrame - c.endFrame, 4410);
        }
        if (c.bins == 0) {
            ++dark;
            EXPECT_TRUE(std::isnan(c.trackHz));
            continue;
        }
        // Its spectrum ends at its point or up to a tenth of a second later.
        const std::int64_t first = c.endFrame - s.length;
        const int step = static_cast<int>(first / 44100);
        if (step != (c.endFrame + 4410 - 1) / 44100)
            continue; // across a step
        SCOPED_TRACE(::testing::Message() << "column ending at " << c.endFrame);
        const double hz = steps[static_cast<std::size_t>(step)];
        EXPECT_NEAR(c.trackHz, hz, hz / 1000);
        int brightest = 0;
        for (int k = 1; k < c.bins; ++k)
            if (c.levels[k] > c.levels[brightest])
                brightest = k;
        EXPECT_NEAR(brightest * c.binHz, hz, c.binHz);
        EXPECT_NEAR(Spectrogram::LevelDb(c.levels[brightest]),
                    20 * std::log10(8000 / std::numbers::sqrt2), 1.5); // Hann's scalloping
        ++checked;
    }
    EXPECT_GE(checked, 15);
    EXPECT_EQ(dark, 5); // from 70 560 to 88 200, the points that the stall passed
    // Silence has no track.
    e->restart();
    const std::vector<std::int16_t> silence(2 * 16384);
    Deliver(*e, silence, 0, 16384);
    ASSERT_TRUE(e->update(e->history().total()));
    EXPECT_TRUE(std::isnan(e->spectrogram().column(0).trackHz));
}

TEST(Spectrogram, LevelCodesAndTheHighestInABand) {
    EXPECT_EQ(Spectrogram::Code(0), 0);
    EXPECT_EQ(Spectrogram::Code(0.005), 0);
    EXPECT_EQ(Spectrogram::Code(0.01), 1);
    EXPECT_EQ(Spectrogram::Code(1), 81);
    EXPECT_EQ(Spectrogram::Code(32768), 255);
    EXPECT_EQ(Spectrogram::LevelDb(81), 0.0);
    EXPECT_EQ(Spectrogram::LevelDb(0), -INFINITY);
    EXPECT_NEAR(Spectrogram::LevelDb(Spectrogram::Code(1000)), 60, 0.25);
    EXPECT_EQ(Spectrogram::Code(NAN), 0);
    EXPECT_EQ(Spectrogram::Code(INFINITY), 255);
    // Every code from its level to half a step below it, and no further.
    const auto at = [](double db) { return Spectrogram::Code(std::pow(10.0, db / 20)); };
    EXPECT_EQ(at(-40.001), 0);
    for (int c = 1; c <= 255; ++c) {
        SCOPED_TRACE(c);
        const double db = Spectrogram::LevelDb(static_cast<std::uint8_t>(c));
        EXPECT_EQ(at(db), c);
        EXPECT_EQ(at(db + 0.249), c);
        if (c > 1) {
            EXPECT_EQ(at(db - 0.249), c);
            EXPECT_EQ(at(db - 0.251), c - 1);
        }
    }

    const std::uint8_t levels[] = {10, 20, 30, 200, 40, 50};
    const Spectrogram::Column c{levels, 6, 10.0, NAN, 0};
    EXPECT_EQ(Spectrogram::Highest(c, 0, 25), 30);
    EXPECT_EQ(Spectrogram::Highest(c, 25, 45), 200);
    EXPECT_EQ(Spectrogram::Highest(c, 41, 44), 40); // no bin between: the nearest
    EXPECT_EQ(Spectrogram::Highest(c, 60, 90), 50);
}
