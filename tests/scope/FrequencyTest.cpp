#include "Frequency.h"
#include "FourHarmonicSynthesis.h"
#include "FrameMeasurement.h"
#include "MeasureFixture.h"
#include "PeriodSynthesis.h"
#include "Rounding.h"
#include "Signals.h"
#include "TimeBase.h"

#include <cmath>

using namespace duoscope;

namespace {

struct Outcome {
    Readout text;
    Panel14Change panel;
};

struct Outcomes {
    Outcome left, right;
};

// One frame's measurements, as the window runs them.
Outcomes Measure(ScopeState& s, int comboBox10Item = kRangeBoxAutomatic) {
    FrameReadouts r;
    MeasureFrame(s, kRangeBoxAutomatic, comboBox10Item, r);
    return {{r.leftFrequency, r.leftPanel}, {r.rightFrequency, r.rightPanel}};
}

// `high` frames at +1600, then `low` at -1600, repeated from frame 1 on.
std::vector<std::int16_t> Square(int high, int low) {
    std::vector<std::int16_t> v(8000);
    for (int i = 1; i < 8000; ++i)
        v[static_cast<std::size_t>(i)] = (i - 1) % (high + low) < high ? 1600 : -1600;
    return v;
}

} // namespace

TEST_F(MeasureTest, SilenceReadsAboveTheLimitAfterBothPasses) {
    for (int delivered = 0; delivered < 2; ++delivered) {
        if (delivered)
            Deliver(Frames{});
        const auto [left, right] = Measure(s);
        EXPECT_STREQ(left.text.text, "f > fmax");
        EXPECT_STREQ(right.text.text, "f > fmax");
        EXPECT_EQ(left.panel, Panel14Change::Keep);
        EXPECT_EQ(right.panel, Panel14Change::Keep);
        // Start 19,999 and the zero right after the skip: 22,050 / 7.
        EXPECT_EQ(s.LeftMeasFreq, 3150.0);
        EXPECT_EQ(s.RightFreq, 3150.0);
        EXPECT_EQ(s.LeftSignStart, 0); // no positive sample: kept
        EXPECT_EQ(s.RightSignStart, 1);
    }
}

TEST_F(MeasureTest, FiftyHertzIsMeasuredInPassOneAndShownInFiveDigits) {
    Frames f;
    f.left = f.right = testsignals::Sine(50, 9000, kFrames);
    Deliver(f);
    const auto [left, right] = Measure(s);
    EXPECT_STREQ(left.text.text, "    50Hz");
    EXPECT_STREQ(right.text.text, "    50Hz");
    EXPECT_EQ(left.panel, Panel14Change::Keep);
    // The half-wave pass: rise found 3 before the second half-wave (880),
    // zero at 1324; pass two would have started at 882. The frequency shown
    // is the fundamental.
    EXPECT_EQ(s.LeftMeasFreq, 22050.0 / 445);
    EXPECT_EQ(s.LeftFreq, 50.0);
    EXPECT_EQ(s.LeftSignStart, 1);
}

// The half-wave passes still run and read low (the half-wave runs from the
// last envelope value at the threshold before the rise to one past the
// first zero after it: 918 Hz for 1 kHz); the readout shows the
// fundamental.
TEST_F(MeasureTest, SinesReadTheirFrequencyWhileTheHalfWavePassesReadLow) {
    const struct {
        int hz;
        const char* text;
        double halfWave;
    } cases[] = {
        {99, "    99Hz", 22050.0 / 227}, // pass one only
        {440, "  440Hz", 22050.0 / 52},
        {1000, " 1000Hz", 22050.0 / 24},
    };
    for (const auto& c : cases) {
        Frames f;
        f.left = testsignals::Sine(c.hz, 9000, kFrames);
        Deliver(f);
        EXPECT_STREQ(Measure(s).left.text.text, c.text) << c.hz;
        EXPECT_EQ(s.LeftMeasFreq, c.halfWave) << c.hz;
        EXPECT_EQ(s.LeftFreq, c.hz) << c.hz;
    }
}

// Square waves of two half-waves of `high` frames: the half-wave passes
// read 22,050 / (high + 2), the readout the square's own frequency in whole
// hertz, odd ones too.
TEST_F(MeasureTest, AMeasuredFrequencyAbove100HzShowsWholeHertz) {
    const struct {
        int high;
        const char* text;
        Panel14Change panel;
    } cases[] = {
        {15, " 1470Hz", Panel14Change::Hide},  // 44,100 / 30
        {21, " 1050Hz", Panel14Change::Hide},  // 44,100 / 42
        {101, "  218Hz", Panel14Change::Hide}, // 44,100 / 202 = 218.32
        {147, "  150Hz", Panel14Change::Hide}, // 44,100 / 294
        {6, "f > fmax", Panel14Change::Keep},  // 44,100 / 12 = 3675
    };
    for (const auto& c : cases) {
        Frames f;
        f.left = f.right = Square(c.high, c.high);
        Deliver(f);
        const auto [left, right] = Measure(s);
        EXPECT_STREQ(left.text.text, c.text) << c.high;
        EXPECT_STREQ(right.text.text, c.text) << c.high;
        EXPECT_EQ(left.panel, c.panel) << c.high;
        EXPECT_EQ(s.LeftFreq, RoundHalfEven(44100.0 / (2 * c.high))) << c.high;
        EXPECT_EQ(s.LeftMeasFreq, 22050.0 / (c.high + 2)) << c.high;
    }
}

TEST_F(MeasureTest, TheGeneratorsFrequencyIsShownUnevenButStillMeasured) {
    s.FreqFromGenerator = 1;
    const struct {
        std::int32_t gen1Freq;
        const char* text;
        Panel14Change panel;
        double measured;
    } cases[] = {
        {50, "    50Hz", Panel14Change::Keep, 22050.0 / 97}, // pass one only
        {1001, " 1001Hz", Panel14Change::Hide, 3150.0},
        {2500, " 2500Hz", Panel14Change::Hide, 3150.0},
        {2501, "f > fmax", Panel14Change::Keep, 3150.0},
    };
    for (const auto& c : cases) {
        s.Gen1Freq = c.gen1Freq;
        const Outcome left = Measure(s).left;
        EXPECT_STREQ(left.text.text, c.text) << c.gen1Freq;
        EXPECT_EQ(left.panel, c.panel) << c.gen1Freq;
        EXPECT_EQ(s.LeftFreq, c.gen1Freq);
        EXPECT_EQ(s.LeftMeasFreq, c.measured) << c.gen1Freq;
    }
}

// A plateau, a first half-wave of 200 frames and a second of 300: with the
// rise found on the plateau the half-wave passes measure the first
// half-wave (22,050 / 202), else the second (22,050 / 302). Nothing in the
// block repeats: the readout says so.
TEST_F(MeasureTest, RightTwentyAndFiftyVoltRangesRiseFromAtMost100Counts) {
    const struct {
        int item;
        std::int16_t plateau;
        double halfWave;
        double factor; // kept as the range's own
    } cases[] = {
        {2, 100, 22050.0 / 202, 0.005}, {2, 101, 22050.0 / 302, 0.005}, // 20 V
        {1, 100, 22050.0 / 202, 0.002}, {1, 101, 22050.0 / 302, 0.002}, // 50 V
        {3, 101, 22050.0 / 302, 0.01},                                  // 10 V: 0.01 anyway
    };
    for (const auto& c : cases) {
        Frames f;
        for (int i = 1; i < kFrames; ++i)
            f.right[static_cast<std::size_t>(i)] = i < 200   ? c.plateau
                                                   : i < 400 ? 3000
                                                   : i < 600 ? -3000
                                                   : i < 900 ? 3000
                                                             : -3000;
        Deliver(f);
        ComboBox10Click(s, c.item);
        EXPECT_STREQ(Measure(s, c.item).right.text.text, "f > fmax");
        EXPECT_EQ(s.RightMeasFreq, c.halfWave) << c.item << " " << c.plateau;
        EXPECT_EQ(s.RightRangeFactor, c.factor);
    }
}

TEST_F(MeasureTest, WithoutAPositiveSampleTheEnvelopeDecaysFromWhereTheTriggerLeftIt) {
    s.RightSignStart = 1234;
    s.RightSmooth[1234] = -17;
    Deliver(Frames{});
    Measure(s);
    EXPECT_EQ(s.RightSignStart, 1234);
    // 15/16 of the previous value, truncated toward zero.
    EXPECT_EQ(s.RightSmooth[1235], -15);
    EXPECT_EQ(s.RightSmooth[1236], -14);
}

TEST_F(MeasureTest, EnvelopeFollowsPositiveHalfWavesOnly) {
    const std::int32_t in[] = {0, 1600, 0, 0, -5, 16, 17};
    const std::int32_t expected[] = {0, 1600, 1500, 1406, 0, 1, 2};
    std::copy(std::begin(in), std::end(in), s.LeftSamples.begin());
    std::uint16_t start = 0;
    HalfWavePeriod(s.LeftSamples, s.LeftSmooth, start, 7, 1.0, 1, 5);
    EXPECT_EQ(start, 1);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(s.LeftSmooth[static_cast<std::size_t>(i)], expected[i]) << i;
}

// Both channels' readouts, each case delivered on its own: sines, the
// synthesizers' tones as they come out of a sound card, silence and noise.
TEST_F(MeasureTest, ReadoutsShowTheFundamentalInWholeHertz) {
    const auto tone30 = [](std::initializer_list<std::pair<int, std::uint16_t>> harmonics,
                           int rateCode) {
        ovtone30::HarmonicTable table{};
        for (auto [k, percent] : harmonics)
            table[static_cast<std::size_t>(k - 1)] = percent;
        return testsignals::LoopedTone(ovtone30::SynthesizePeriod(table), rateCode * 1000, kFrames);
    };
    const auto tone4 = [](const ovtone4::FourHarmonicState& state) {
        return testsignals::LoopedTone(ovtone4::SynthesizeFourHarmonics(state),
                                       state.F1Position * 1000, kFrames);
    };
    constexpr auto Keep = Panel14Change::Keep;
    constexpr auto Hide = Panel14Change::Hide;
    const struct {
        const char* name;
        std::vector<std::int16_t> samples;
        const char* text;
        Panel14Change panel;
    } cases[] = {
        {"20 Hz", testsignals::Sine(20, 9000, kFrames), "    20Hz", Keep},
        {"50 Hz at 2.5 counts", testsignals::Sine(50, 2.5, kFrames), "    50Hz", Keep},
        {"101 Hz", testsignals::Sine(101, 9000, kFrames), "  101Hz", Hide},
        {"440 Hz", testsignals::Sine(440, 1000, kFrames, 1.0), "  440Hz", Hide},
        {"1 kHz", testsignals::Sine(1000, 20000, kFrames), " 1000Hz", Hide},
        {"1001 Hz", testsignals::Sine(1001, 300, kFrames), " 1001Hz", Hide},
        {"2499 Hz", testsignals::Sine(2499, 9000, kFrames), " 2499Hz", Hide},
        {"2503 Hz", testsignals::Sine(2503, 9000, kFrames), "f > fmax", Keep},
        {"10 kHz", testsignals::Sine(10000, 9000, kFrames), "f > fmax", Keep},
        {"5 Hz, slower than the block", testsignals::Sine(5, 9000, kFrames), "     0Hz", Keep},
        {"ovtone30 at the start", tone30({{1, 50}}, 22), "  220Hz", Hide},
        {"ovtone30 without its fundamental", tone30({{2, 40}, {3, 60}, {5, 20}}, 11), "  110Hz",
         Hide},
        {"ovtone4 at the start", tone4({50, 0, 0, 0, 0, 0, 0, 22}), "  440Hz", Hide},
        {"ovtone4, all four shifted", tone4({20, 30, 30, 30, 181, 90, 45, 13}), "  260Hz", Hide},
        {"silence", std::vector<std::int16_t>(kFrames), "f > fmax", Keep},
        {"noise", testsignals::Noise(3000, 5, kFrames), "f > fmax", Keep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Frames f;
        f.left = f.right = c.samples;
        Deliver(f);
        const auto [left, right] = Measure(s);
        EXPECT_STREQ(left.text.text, c.text);
        EXPECT_STREQ(right.text.text, c.text);
        EXPECT_EQ(left.panel, c.panel);
        EXPECT_EQ(right.panel, c.panel);
    }
}

// The automatic time base follows the fundamental, so its limits hold for
// the frequency the signal has; the generator's tones on a limit (a shade
// below it, with pi' for pi) stay on their side; silence takes the fastest
// time base, a signal slower than the block the slowest.
TEST_F(MeasureTest, TheAutomaticTimeBaseFollowsTheFundamental) {
    const struct {
        const char* name;
        std::vector<std::int16_t> samples;
        int timeBase;
    } cases[] = {
        {"32 Hz", testsignals::Sine(32, 9000, kFrames), 2},
        {"155 Hz", testsignals::Sine(155, 9000, kFrames), 4},
        {"620 Hz", testsignals::Sine(620, 9000, kFrames), 6},
        {"1220 Hz", testsignals::Sine(1220, 9000, kFrames), 7},
        {"the generator's 150 Hz", testsignals::Sine(150 * 3.14159 / M_PI, 9000, kFrames), 3},
        {"the generator's 150 Hz, later",
         testsignals::Sine(150 * 3.14159 / M_PI, 9000, kFrames, 2.0), 3},
        {"the generator's 1200 Hz", testsignals::Sine(1200 * 3.14159 / M_PI, 9000, kFrames, 1.0),
         6},
        {"silence", std::vector<std::int16_t>(kFrames), 7},
        {"5 Hz", testsignals::Sine(5, 9000, kFrames), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Frames f;
        f.left = f.right = c.samples;
        Deliver(f);
        Measure(s);
        EXPECT_EQ(SelectTimeBase(s, TriggerChannel::Left, kComboBox1Automatic), c.timeBase);
        EXPECT_EQ(SelectTimeBase(s, TriggerChannel::Right, kComboBox1Automatic), c.timeBase);
    }
}

TEST(DisplayLimit, GeneratorAbove2500HzShowsTheWarning) {
    EXPECT_EQ(Panel14ForGenerator(2500), Panel14Change::Hide);
    EXPECT_EQ(Panel14ForGenerator(2501), Panel14Change::Show);
}
