/*
 * Compares whole outputs of the response measurement with literal expectations: the point table,
 * the CSV file with results and settings, the stereo signal as WAV and as CSV, and the generated
 * sine. The text tests fill points, summary and record by hand, so no measurement or evaluation
 * runs before the formatting. Every test builds its own data and shares no state. The sine test
 * alone depends on call order, because one tone object carries its phase from each fill to the
 * next.
 */
#include "ResponseRecord.h"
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
    // Each point aims at an edge of the formatting: a tiny negative gain, a point without gain or
    // phase, one with every mark set, and one whose uncertainties keep their defaults.
    const std::vector<ResponsePoint> points{
        {.hz = 20,
         .leftMv = 297.1234,
         .rightMv = 298.9,
         .gainDb = -0.00049,
         .phaseDeg = -2.344,
         .gainUncertaintyDb = 0.00123,
         .phaseUncertaintyDeg = 0.0456},
        {.hz = 1000, .leftMv = 0.0005, .rightMv = 12345.6789, .gainDb = NAN, .phaseDeg = NAN},
        {.hz = 503.2917,
         .leftMv = 32767,
         .rightMv = 300,
         .gainDb = 13.3,
         .phaseDeg = -90,
         .gainUncertaintyDb = 0.5,
         .phaseUncertaintyDeg = 2,
         .added = true,
         .overloaded = true,
         .unsettled = true,
         .repeated = true},
        {.hz = 20000, .leftMv = 8.75, .rightMv = 300, .gainDb = -30.7014, .phaseDeg = 180}};
    // -0.00049 dB rounds to 0.000 and must lose its minus sign. NAN in gain and phase empties
    // those two cells and their uncertainties too, while the last point's unset uncertainties
    // still print as zeros. Several marks share one cell, separated by spaces.
    EXPECT_EQ(ResponseTableText(points, ','),
              "f [Hz],UL [mV],UR [mV],zisk [dB],u(zisk) [dB],fáze [°],u(fáze) [°],poznámka\n"
              "20,297.123,298.900,0.000,0.0012,-2.34,0.046,\n"
              "1000,0.001,12345.679,,,,,\n"
              "503.292,32767.000,300.000,13.300,0.5000,-90.00,2.000,"
              "přidaný přebuzený neustálený opakovaný\n"
              "20000,8.750,300.000,-30.701,0.0000,180.00,0.000,\n");
    // A tab alone changes only the separator: decimal points and the short column names stay as in
    // the comma form.
    EXPECT_EQ(ResponseTableText(std::span(points).first(1), '\t'),
              "f [Hz]\tUL [mV]\tUR [mV]\tzisk [dB]\tu(zisk) [dB]\tfáze [°]\tu(fáze) [°]\tpoznámka\n"
              "20\t297.123\t298.900\t0.000\t0.0012\t-2.34\t0.046\t\n");
    // For a Czech spreadsheet, and a table on a Czech desktop's clipboard.
    EXPECT_EQ(ResponseTableText(points, kSpreadsheetCsv),
              "f [Hz];UL [mV];UR [mV];přenos [dB];u(přenos) [dB];fázový posuv [°];"
              "u(fázový posuv) [°];poznámka\n"
              "20;297,123;298,900;0,000;0,0012;-2,34;0,046;\n"
              "1000;0,001;12345,679;;;;;\n"
              "503,292;32767,000;300,000;13,300;0,5000;-90,00;2,000;"
              "přidaný přebuzený neustálený opakovaný\n"
              "20000;8,750;300,000;-30,701;0,0000;180,00;0,000;\n");
    // Separator, decimal sign and naming are chosen independently: here tabs go with decimal
    // commas and the longer column names, so the heading differs from the plain tab form above.
    EXPECT_EQ(ResponseTableText(std::span(points).first(1), TableStyle{'\t', ',', true}),
              "f [Hz]\tUL [mV]\tUR [mV]\tpřenos [dB]\tu(přenos) [dB]\tfázový posuv [°]\t"
              "u(fázový posuv) [°]\tpoznámka\n"
              "20\t297,123\t298,900\t0,000\t0,0012\t-2,34\t0,046\t\n");
    // As the window's table shows a point.
    const ResponseRow shown = ResponseShownCells(points[3]);
    // The shown cells use the typographic minus U+2212, where the text forms write an ASCII hyphen
    // that a spreadsheet can read as a number.
    EXPECT_EQ(shown, (ResponseRow{"20000", "8,750", "300,000", "\u221230,701", "0,0000", "180,00",
                                  "0,000", ""}));
    // Cells 3 and 4 are the gain and its uncertainty; both stay empty for a NAN gain rather than
    // showing "nan" or a zero.
    EXPECT_EQ(ResponseShownCells(points[1])[3], "");
    EXPECT_EQ(ResponseShownCells(points[1])[4], "");
}

// The CSV file: the table, then the results and the settings as commented
// lines in its own form.
TEST(ResponseRecord, FileHoldsTableResultsAndSettings) {
    const std::vector<ResponsePoint> points{
        {.hz = 20, .leftMv = 1, .rightMv = 300, .gainDb = -49.542, .phaseDeg = 89.5},
        {.hz = 503.292, .leftMv = 300, .rightMv = 300, .gainDb = 0, .phaseDeg = 0, .added = true}};
    // The counts below deliberately differ from the marks on the two points: two overloaded points
    // are reported though neither is marked, so the text must come from the summary and not from a
    // recount.
    ResponseSummary s;
    s.empty = false;
    s.complete = true;
    s.shape = ResponseShape::BandPass;
    s.maxGainDb = {0.0004, 0.0012};
    s.maxHz = {503.2921, 0.0123};
    s.passbandDb = Figure{0.0004, 0.0012};
    // A crossing inside the range is written with its frequency and uncertainty; one beyond the
    // range gives words in place of both numbers.
    s.lower = {LevelCrossing::Inside, {429.9673, 0.0101}};
    s.upper = {LevelCrossing::AboveRange, {}};
    s.addedPoints = 1;
    s.overloadedPoints = 2;
    RunRecord record;
    // Linear spacing makes the settings list a step in Hz and no points per decade.
    record.plan = {.fromHz = 20, .toHz = 20000, .spacing = Spacing::Linear, .stepHz = 100};
    record.settings.autoSettle = false;
    record.settings.settleSeconds = 0.25;
    record.settings.periods = 12;
    record.settings.reference = Reference::Left;
    record.amplitudeMillivolts = 514;
    record.repeatMillivolts = 33.4;
    // The circuit's pairs follow the other settings in the order given here, name and value
    // unchanged.
    record.circuit = {{"obvod", "rlc-r"}, {"R [Ω]", "100"}};
    // Bandwidth and Q were left unset in the summary, so no lines stand for them. Frequencies are
    // cut to three decimals like the table's, 429.9673 becoming 429.967.
    EXPECT_EQ(ResponseFileText(points, s, record),
              "f [Hz],UL [mV],UR [mV],zisk [dB],u(zisk) [dB],fáze [°],u(fáze) [°],poznámka\n"
              "20,1.000,300.000,-49.542,0.0000,89.50,0.000,\n"
              "503.292,300.000,300.000,0.000,0.0000,0.00,0.000,přidaný\n"
              "# výsledky\n"
              "# druh,pásmová propust\n"
              "# maximum [dB],0.0004,0.0012\n"
              "# f_max [Hz],503.292,0.012\n"
              "# dolní mezní frekvence -3 dB [Hz],429.967,0.010\n"
              "# horní mezní frekvence -3 dB [Hz],nad měřeným rozsahem\n"
              "# přidané body,1\n"
              "# přebuzené body,2\n"
              "# neustálené body,0\n"
              "# nastavení\n"
              "# od [Hz],20\n"
              "# do [Hz],20000\n"
              "# rozložení,lineární\n"
              "# krok [Hz],100\n"
              "# ustálení [s],0.25\n"
              "# měřených period,12\n"
              "# amplituda [mV],514\n"
              "# amplituda opakovaných bodů [mV],33.4\n"
              "# referenční kanál,L\n"
              "# přidávání bodů,ano\n"
              "# obvod,rlc-r\n"
              "# R [Ω],100\n");
    // For a Czech spreadsheet: every line in its separator and decimals.
    const std::string sheet = ResponseFileText(points, s, record, kSpreadsheetCsv);
    // The leading line break ties each fragment to the start of a line, so a match inside a longer
    // line cannot pass.
    for (const char* line :
         {"f [Hz];UL [mV];UR [mV];přenos [dB];u(přenos) [dB];fázový posuv [°];"
          "u(fázový posuv) [°];poznámka\n20;1,000;300,000;-49,542;0,0000;89,50;0,000;\n",
          "\n# maximum [dB];0,0004;0,0012\n",
          "\n# horní mezní frekvence -3 dB [Hz];nad měřeným "
          "rozsahem\n",
          "\n# ustálení [s];0,25\n", "\n# amplituda opakovaných bodů [mV];33,4\n",
          "\n# R [Ω];100\n"})
        EXPECT_NE(sheet.find(line), std::string::npos) << line;
    // One stray decimal point anywhere in the file, settings included, fails here; none of the
    // fixed words contains a full stop.
    EXPECT_EQ(sheet.find('.'), std::string::npos);
}

TEST(SignalRecord, WaveFileHoldsTheFramesAsTheyCame) {
    // Three stereo frames, including both ends of the 16-bit range and a value whose two bytes
    // differ.
    const std::vector<std::int16_t> frames{0x1234, -1, -32768, 32767, 7, -7};
    const std::vector<std::uint8_t> file = SignalWaveFile(frames);
    // Sizes are little-endian: 6 samples of 2 bytes give 12 data bytes, and the RIFF size is the
    // whole file less its first 8 bytes, 56 - 8 = 48.
    const std::vector<std::uint8_t> header{
        'R',  'I',  'F', 'F', 48,   0,    0,   0,   'W', 'A', 'V', 'E',
        'f',  'm',  't', ' ', 16,   0,    0,   0,   1,   0,   2,   0, // PCM, stereo
        0x44, 0xAC, 0,   0,   0x10, 0xB1, 2,   0, // 44,100 frames/s, 176,400 bytes/s
        4,    0,    16,  0,   'd',  'a',  't', 'a', 12,  0,   0,   0};
    // 44 header bytes and 12 of data. This must stop the test on failure, since the next line
    // reads 44 bytes in.
    ASSERT_EQ(file.size(), 56u);
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.begin() + 44), header);
    const auto wave = ParseWaveFile(file);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->channels, 2);
    EXPECT_EQ(wave->sampleRate, 44100u);
    std::vector<std::int16_t> back(6);
    // The count returned is of single samples, not of stereo frames: 6 for 3 frames.
    EXPECT_EQ(CopyWaveSamples(file, *wave, back), 6u);
    EXPECT_EQ(back, frames);
}

TEST(SignalRecord, CsvInMillivoltsOnTheReadoutsCalibration) {
    // Right first in every frame; x counts are x · factor ÷ √2 mV.
    const std::vector<std::int16_t> frames{1000, -2000, 0, 32767};
    // The √2 in each factor cancels the division, leaving 1 mV per count on the left and 0.1 mV on
    // the right: 1000 right counts give 100 mV.
    const Calibration calibration{.leftFactor = std::sqrt(2.0),
                                  .rightFactor = 0.1 * std::sqrt(2.0)};
    // Left is printed first although it is stored second. The second row's time is one frame, 1000
    // / 44100 = 0.0227 ms.
    EXPECT_EQ(SignalCsv(frames, calibration), "t [ms],L [mV],R [mV]\n"
                                              "0.0000,-2000.0000,100.0000\n"
                                              "0.0227,32767.0000,0.0000\n");
}

TEST(RunTone, OneUnbrokenSineAcrossPiecesAndChangesOfFrequency) {
    // 101 Hz holds no whole number of periods in any of these pieces: the
    // phase goes on, also into the new frequency, which starts mid-block.
    RunTone tone;
    tone.set(101, 9000);
    // The one extra sample, preset to 77, reveals a write past the end of the last piece.
    std::vector<std::int16_t> out(3 * RunTone::kBlockSamples + 1, 77);
    // The pieces add up to two blocks: one full, then 1 + 999 + 0 and the remaining kBlockSamples
    // - 1000. The empty piece must not move the phase.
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
        // Phase in turns since the first sample: up to n1 at 101 Hz, after it the turns already
        // made plus those at 250 Hz. A phase restarted by set() would depart from this.
        const double turns =
            n < n1 ? 101.0 * n / 44100 : 101.0 * n1 / 44100 + 250.0 * (n - n1) / 44100;
        const double expected = 9000 * std::sin(2 * std::numbers::pi * turns);
        // Half a count is the most that rounding to an integer can add; the tiny rest allows for
        // floating-point error.
        ASSERT_LE(std::fabs(out[n] - expected), 0.5 + 1e-6) << n;
    }
}

} // namespace
