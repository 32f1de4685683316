#include "ResponseTable.h"
#include "RunTone.h"
#include "SignalRecord.h"
#include "WaveFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace duoscope;

TEST(ResponseTable, CsvAndTabTextRowByRow) {
    const std::vector<ResponsePoint> points{
        {.hz = 20, .leftMv = 297.1234, .rightMv = 298.9, .gainDb = -0.00049, .phaseDeg = -2.344},
        {.hz = 1000, .leftMv = 0.0005, .rightMv = 12345.6789, .gainDb = NAN, .phaseDeg = NAN},
        {.hz = 20000, .leftMv = 8.75, .rightMv = 300, .gainDb = -30.7014, .phaseDeg = 180}};
    EXPECT_EQ(ResponseTableText(points, ','), "f [Hz],UL [mV],UR [mV],zisk [dB],fáze [°]\n"
                                              "20,297.123,298.900,0.000,-2.34\n"
                                              "1000,0.001,12345.679,,\n"
                                              "20000,8.750,300.000,-30.701,180.00\n");
    EXPECT_EQ(ResponseTableText(std::span(points).first(1), '\t'),
              "f [Hz]\tUL [mV]\tUR [mV]\tzisk [dB]\tfáze [°]\n"
              "20\t297.123\t298.900\t0.000\t-2.34\n");
    // For a Czech spreadsheet, and a table on a Czech desktop's clipboard.
    EXPECT_EQ(ResponseTableText(points, kSpreadsheetCsv),
              "f [Hz];UL [mV];UR [mV];přenos [dB];fázový posuv [°]\n"
              "20;297,123;298,900;0,000;-2,34\n"
              "1000;0,001;12345,679;;\n"
              "20000;8,750;300,000;-30,701;180,00\n");
    EXPECT_EQ(ResponseTableText(std::span(points).first(1), TableStyle{'\t', ',', true}),
              "f [Hz]\tUL [mV]\tUR [mV]\tpřenos [dB]\tfázový posuv [°]\n"
              "20\t297,123\t298,900\t0,000\t-2,34\n");
    // As the window's table shows a point.
    const ResponseRow shown = ResponseShownCells(points[2]);
    EXPECT_EQ(shown, (ResponseRow{"20000", "8,750", "300,000", "\u221230,701", "180,00"}));
    EXPECT_EQ(ResponseShownCells(points[1])[3], "");
}

TEST(SignalRecord, WaveFileHoldsTheFramesAsTheyCame) {
    const std::vector<std::int16_t> frames{0x1234, -1, -32768, 32767, 7, -7};
    const std::vector<std::uint8_t> file = SignalWaveFile(frames);
    const std::vector<std::uint8_t> header{
        'R',  'I',  'F', 'F', 48,   0,    0,   0,   'W', 'A', 'V', 'E',
        'f',  'm',  't', ' ', 16,   0,    0,   0,   1,   0,   2,   0, // PCM, stereo
        0x44, 0xAC, 0,   0,   0x10, 0xB1, 2,   0, // 44,100 frames/s, 176,400 bytes/s
        4,    0,    16,  0,   'd',  'a',  't', 'a', 12,  0,   0,   0};
    ASSERT_EQ(file.size(), 56u);
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.begin() + 44), header);
    const auto wave = ParseWaveFile(file);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->channels, 2);
    EXPECT_EQ(wave->sampleRate, 44100u);
    std::vector<std::int16_t> back(6);
    EXPECT_EQ(CopyWaveSamples(file, *wave, back), 6u);
    EXPECT_EQ(back, frames);
}

TEST(SignalRecord, CsvInMillivoltsOnTheReadoutsCalibration) {
    // Right first in every frame; x counts are x · factor ÷ √2 mV.
    const std::vector<std::int16_t> frames{1000, -2000, 0, 32767};
    const Calibration calibration{.leftFactor = std::sqrt(2.0),
                                  .rightFactor = 0.1 * std::sqrt(2.0)};
    EXPECT_EQ(SignalCsv(frames, calibration), "t [ms],L [mV],R [mV]\n"
                                              "0.0000,-2000.0000,100.0000\n"
                                              "0.0227,32767.0000,0.0000\n");
}

TEST(RunTone, OneUnbrokenSineAcrossPiecesAndChangesOfFrequency) {
    // 101 Hz holds no whole number of periods in any of these pieces: the
    // phase goes on, also into the new frequency, which starts mid-block.
    RunTone tone;
    tone.set(101, 9000);
    std::vector<std::int16_t> out(3 * RunTone::kBlockSamples + 1, 77);
    const int pieces[] = {RunTone::kBlockSamples, 1, 999, 0, RunTone::kBlockSamples - 1000};
    int at = 0;
    for (const int n : pieces) {
        tone.fill(out.data() + at, n);
        at += n;
    }
    const int n1 = at;
    tone.set(250, 9000);
    tone.fill(out.data() + at, RunTone::kBlockSamples);
    EXPECT_EQ(out.back(), 77); // no more than asked
    out.pop_back();
    for (int n = 0; n < static_cast<int>(out.size()); ++n) {
        const double turns =
            n < n1 ? 101.0 * n / 44100 : 101.0 * n1 / 44100 + 250.0 * (n - n1) / 44100;
        const double expected = 9000 * std::sin(2 * std::numbers::pi * turns);
        ASSERT_LE(std::fabs(out[n] - expected), 0.5 + 1e-6) << n;
    }
}

} // namespace
