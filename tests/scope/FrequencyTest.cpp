#include "Frequency.h"
#include "Amplitude.h"
#include "MeasureFixture.h"
#include "VoltageRanges.h"

#include <cmath>

using namespace duoscope;

namespace {

struct Outcome {
    Readout text;
    Panel14Change panel;
};

// The frame's order for one channel: amplitude, automatic range, frequency.
Outcome MeasureLeft(ScopeState& s) {
    Readout level;
    PeakText peaks;
    LeftAmplitude(s, level, peaks);
    ApplyLeftRange(s, kRangeBoxAutomatic);
    Outcome o;
    o.panel = LeftFrequency(s, o.text);
    return o;
}

Outcome MeasureRight(ScopeState& s, int comboBox10Item = kRangeBoxAutomatic) {
    Readout level;
    RightAmplitude(s, level);
    ApplyRightRange(s, comboBox10Item);
    Outcome o;
    o.panel = RightFrequency(s, o.text);
    return o;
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
        const Outcome left = MeasureLeft(s);
        const Outcome right = MeasureRight(s);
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
    for (int i = 0; i < kFrames; ++i)
        f.left[static_cast<std::size_t>(i)] = f.right[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(std::lround(9000 * std::sin(2 * M_PI * 50 * i / 44100.0)));
    Deliver(f);
    const Outcome left = MeasureLeft(s);
    const Outcome right = MeasureRight(s);
    EXPECT_STREQ(left.text.text, "    50Hz");
    EXPECT_STREQ(right.text.text, "    50Hz");
    EXPECT_EQ(left.panel, Panel14Change::Keep);
    // Rise found 3 before the second half-wave (880), zero at 1324: pass
    // two would have started at 882.
    EXPECT_EQ(s.LeftMeasFreq, 22050.0 / 445);
    EXPECT_EQ(s.LeftFreq, 22050.0 / 445);
    EXPECT_EQ(s.LeftSignStart, 1);
}

// Sines read low: the half-wave runs from the last envelope value at the
// threshold before the rise to one past the first zero after it. These
// readings, 918 Hz for 1 kHz among them, are the method's own.
TEST_F(MeasureTest, SinesReadLowAsTheHalfWaveMethodMeasuresThem) {
    const struct {
        int hz;
        const char* text;
        double measured;
    } cases[] = {
        {100, "    98Hz", 22050.0 / 224}, // pass one only
        {440, "  424Hz", 22050.0 / 52},
        {1000, "  918Hz", 22050.0 / 24},
    };
    for (const auto& c : cases) {
        Frames f;
        for (int i = 0; i < kFrames; ++i)
            f.left[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(
                std::lround(9000 * std::sin(2 * M_PI * c.hz * i / 44100.0)));
        Deliver(f);
        EXPECT_STREQ(MeasureLeft(s).text.text, c.text) << c.hz;
        EXPECT_EQ(s.LeftMeasFreq, c.measured) << c.hz;
    }
}

TEST_F(MeasureTest, AMeasuredFrequencyAbove100HzShowsToTwoHertz) {
    const struct {
        int high;
        const char* text;
        Panel14Change panel;
    } cases[] = {
        {15, " 1298Hz", Panel14Change::Hide},  // 22,050 / 17 = 1297.06
        {21, "  958Hz", Panel14Change::Hide},  // 22,050 / 23 = 958.70
        {101, "  214Hz", Panel14Change::Hide}, // 22,050 / 103 = 214.08
        {6, "f > fmax", Panel14Change::Keep},  // 22,050 / 8 = 2756.25
    };
    for (const auto& c : cases) {
        Frames f;
        f.left = f.right = Square(c.high, c.high);
        Deliver(f);
        const Outcome left = MeasureLeft(s);
        const Outcome right = MeasureRight(s);
        EXPECT_STREQ(left.text.text, c.text) << c.high;
        EXPECT_STREQ(right.text.text, c.text) << c.high;
        EXPECT_EQ(left.panel, c.panel) << c.high;
        EXPECT_EQ(s.LeftFreq, 22050.0 / (c.high + 2)) << c.high;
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
        const Outcome left = MeasureLeft(s);
        EXPECT_STREQ(left.text.text, c.text) << c.gen1Freq;
        EXPECT_EQ(left.panel, c.panel) << c.gen1Freq;
        EXPECT_EQ(s.LeftFreq, c.gen1Freq);
        EXPECT_EQ(s.LeftMeasFreq, c.measured) << c.gen1Freq;
    }
}

// A plateau, a first half-wave of 200 frames and a second of 300: with the
// rise found on the plateau the first half-wave is measured (110 Hz), else
// the second (73 Hz).
TEST_F(MeasureTest, RightTwentyAndFiftyVoltRangesRiseFromAtMost100Counts) {
    const struct {
        int item;
        std::int16_t plateau;
        const char* text;
        double factor; // kept as the range's own
    } cases[] = {
        {2, 100, "  110Hz", 0.005}, {2, 101, "    73Hz", 0.005}, // 20 V
        {1, 100, "  110Hz", 0.002}, {1, 101, "    73Hz", 0.002}, // 50 V
        {3, 101, "    73Hz", 0.01},                              // 10 V: 0.01 anyway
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
        EXPECT_STREQ(MeasureRight(s, c.item).text.text, c.text) << c.item << " " << c.plateau;
        EXPECT_EQ(s.RightRangeFactor, c.factor);
    }
}

TEST_F(MeasureTest, WithoutAPositiveSampleTheEnvelopeDecaysFromWhereTheTriggerLeftIt) {
    s.RightSignStart = 1234;
    s.RightSmooth[1234] = -17;
    Deliver(Frames{});
    MeasureRight(s);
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

TEST(DisplayLimit, GeneratorAbove2500HzShowsTheWarning) {
    EXPECT_EQ(Panel14ForGenerator(2500), Panel14Change::Hide);
    EXPECT_EQ(Panel14ForGenerator(2501), Panel14Change::Show);
}
