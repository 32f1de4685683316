/*
 * Checks the level and peak readouts of both channels, from delivered frames to the displayed
 * text. Deliver fills the capture state, then LeftAmplitude and RightAmplitude work out the level,
 * scale it by the channel's factor and format it. The peak text is written by the left measurement
 * but shows both channels, so it carries the right peak of the previous right measurement.
 */
#include "Amplitude.h"
#include "MeasureFixture.h"

#include <string>

using namespace duoscope;

namespace {

struct Texts {
    Readout left, right;
    PeakText peaks;
};

// The order matters: the left call writes the peak text before the right channel is measured.
Texts MeasureBoth(ScopeState& s) {
    Texts t;
    LeftAmplitude(s, t.left, t.peaks);
    RightAmplitude(s, t.right);
    return t;
}

} // namespace

TEST_F(MeasureTest, SilenceReadsZeroBeforeAndAfterTheFirstDelivery) {
    // The first pass measures the initial state, the second a delivered block of zeros.
    for (int delivered = 0; delivered < 2; ++delivered) {
        if (delivered)
            Deliver(Frames{});
        const Texts t = MeasureBoth(s);
        EXPECT_STREQ(t.left.text, " 0.0mV") << delivered;
        EXPECT_STREQ(t.right.text, " 0.0mV") << delivered;
        EXPECT_STREQ(t.peaks.text, "rmaxl =0     rmaxr =0");
        EXPECT_EQ(s.LeftRms, 0.0);
    }
}

// A block whose mean square over CaptureCount is exactly 1, so the level is
// the factor itself.
TEST_F(MeasureTest, ReadoutBandIsChosenBeforeRounding) {
    Frames f;
    // 4000 samples of 2 give a sum of squares of 16000, equal to CaptureCount. They start at frame
    // 1 because frame 0 is not measured.
    for (int i = 1; i <= 4000; ++i)
        f.left[static_cast<std::size_t>(i)] = f.right[static_cast<std::size_t>(i)] = 2;
    Deliver(f);
    // The unrounded level picks the format: 99.96 still gets one decimal and prints as 100.0mV,
    // and 999.6 stays in millivolts as 1000mV.
    const struct {
        double level;
        const char* text;
    } cases[] = {
        {0.25, " 0.2mV"},  {5.0, " 5.0mV"},   {99.94, "99.9mV"}, {99.96, "100.0mV"},
        {100.5, " 100mV"}, {465.2, " 465mV"}, {999.6, "1000mV"}, {1000.0, "1.00V"},
        {1234.5, "1.23V"}, {1015.0, "1.02V"}, {2178.0, "2.18V"},
    };
    for (const auto& c : cases) {
        s.LeftRmsFactor = s.RightRmsFactor = c.level;
        const Texts t = MeasureBoth(s);
        EXPECT_EQ(s.LeftRms, c.level);
        EXPECT_STREQ(t.left.text, c.text) << c.level;
        EXPECT_STREQ(t.right.text, c.text) << c.level;
    }
}

TEST_F(MeasureTest, LevelIsTheRootMeanSquareOverTwiceTheFramesWithoutFrameZero) {
    Frames f;
    // Full-scale values in frame 0 would dominate both peaks if they were counted.
    f.left[0] = -32768;
    f.right[0] = 32767;
    for (int i = 1; i < kFrames; ++i) {
        f.left[static_cast<std::size_t>(i)] = 3000;
        f.right[static_cast<std::size_t>(i)] = -2000;
    }
    Deliver(f);

    Readout left, right;
    PeakText peaks;
    LeftAmplitude(s, left, peaks);
    EXPECT_STREQ(peaks.text, "rmaxl =3000     rmaxr =0"); // right not measured yet
    RightAmplitude(s, right);
    LeftAmplitude(s, left, peaks);
    EXPECT_STREQ(left.text, " 141mV"); // sqrt(7999 * 3000² / 16000) * 0.066465
    EXPECT_STREQ(right.text, "93.9mV");
    EXPECT_STREQ(peaks.text, "rmaxl =3000     rmaxr =2000");
    // The total, 71,991,000,000, does not fit in 32 bits.
    EXPECT_EQ(s.LeftSumSq[16001], 7999.0 * 3000 * 3000);

    // After the optimum reset, until the next delivery, the count is back
    // at 32,000: the same samples read 1/sqrt(2) of the level.
    s.CaptureCount = kInputBufferBytes;
    LeftAmplitude(s, left, peaks);
    EXPECT_STREQ(left.text, "99.7mV");
}

TEST_F(MeasureTest, PeakIsTheLargestMagnitudeFromFrameOneOn) {
    // The magnitude of -32768 is 32768, one more than a signed 16-bit value holds. A single such
    // sample reads 32768 ÷ √16000 · 0.066465 = 17.2 mV. The last case also shows that the peak
    // starts afresh, since it drops to 32767.
    const struct {
        int frame;
        std::int16_t value;
        std::uint16_t peak;
        const char* text;
    } cases[] = {
        {0, -32768, 0, " 0.0mV"},
        {1, -32768, 32768, "17.2mV"},
        {kFrames - 1, 32767, 32767, "17.2mV"},
    };
    for (const auto& c : cases) {
        Frames f;
        f.left[static_cast<std::size_t>(c.frame)] = c.value;
        Deliver(f);
        Readout left;
        PeakText peaks;
        LeftAmplitude(s, left, peaks);
        EXPECT_EQ(s.LeftPeak, c.peak) << c.frame;
        EXPECT_STREQ(left.text, c.text) << c.frame;
        EXPECT_EQ(std::string(peaks.text), "rmaxl =" + std::to_string(c.peak) + "     rmaxr =0");
    }
}
