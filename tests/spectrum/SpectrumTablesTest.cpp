// The spectrum's files as bytes, and the command line's seconds.
#include "SpectrumTables.h"
#include "SpectrumArguments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <variant>

using duoscope::Calibration;
using duoscope::HarmonicTable;
using duoscope::SpectrumChannel;

// Compares the exported text character by character with what a reader of the files would get, and
// checks how the command line's seconds are parsed. Levels go in as RMS counts and come out in
// millivolts through each channel's calibration factor, with decibels beside them. Values that do
// not exist, such as the logarithm of zero or a NaN, become empty fields, so the columns keep
// their places. The same tables are then written with other separators and decimal marks.
TEST(SpectrumTables, TheSpectrumRowByRowInTheReadoutsMillivolts) {
    // 1000 counts RMS reads 1000 · factor ÷ √2 mV, as a record's sample.
    const double left[] = {0.0, 1000.0, 0.5};
    const double right[] = {2.0, 0.0, 10000.0};
    const Calibration c{0.066465, 0.066424};
    EXPECT_EQ(duoscope::SpectrumCsv(left, right, 3, 0.672912, c),
              "f [Hz],UL [mV],UR [mV],UL [dBV],UR [dBV]\n"
              "0.000,0.0000,0.0939,,-80.54\n"
              "0.673,46.9979,0.0000,-26.56,\n"
              "1.346,0.0235,469.6886,-92.58,-6.56\n");
    // A sine of peak 9000 has an RMS of 9000/√2, and the conversion divides by √2 once more, hence
    // the half.
    EXPECT_NEAR(duoscope::Millivolts(9000 / std::numbers::sqrt2, 0.066465), 9000 / 2 * 0.066465,
                1e-12);
}

TEST(SpectrumTables, HarmonicsWithTheirSharesThenThdAndUnknownsLeftEmpty) {
    HarmonicTable t;
    t.measured = true;
    t.f1 = 220.004;
    t.count = 3;
    t.rows[0] = {1, 220.004, 1000.0, 1.0, 0.0};
    t.rows[1] = {2, 440.008, 500.0, 0.5, 89.996};
    // A share of 0.00001 is 0.001 % and −100 dB. The unknown phase leaves its field empty after
    // the last comma.
    t.rows[2] = {3, 660.012, 0.01, 1e-5, NAN};
    t.thd = 0.5;
    t.thdPlusNoise = 0.5000004;
    const Calibration c{0.1, 0.2};
    // The channel picks the factor as well as the heading: 1000 counts give 141.4214 mV on the
    // right with 0.2, and 70.7107 on the left with 0.1.
    EXPECT_EQ(duoscope::HarmonicsText(t, SpectrumChannel::Right, c),
              "n,f [Hz],UR [mV],podíl [%],podíl [dB],fáze [°]\n"
              "1,220.00,141.4214,100.000,0.00,0.00\n"
              "2,440.01,70.7107,50.000,-6.02,90.00\n"
              "3,660.01,0.0014,0.001,-100.00,\n"
              "THD,,,50.000,-6.02,\n"
              "THD+N,,,50.000,-6.02,\n");
    // Finding the text at position 0 checks only how it begins: tabs between the fields, points in
    // the numbers.
    EXPECT_EQ(
        duoscope::HarmonicsText(t, SpectrumChannel::Left, c, {'\t', '.'})
            .rfind("n\tf [Hz]\tUL [mV]\tpodíl [%]\tpodíl [dB]\tfáze [°]\n1\t220.00\t70.7107\t", 0),
        0u);
    // No fundamental: the shares, the dB and THD are empty.
    t.rows[0].share = t.rows[1].share = NAN;
    t.thd = t.thdPlusNoise = NAN;
    // The count decides how many rows are written; the third is still filled in but must not
    // appear.
    t.count = 2;
    EXPECT_EQ(duoscope::HarmonicsText(t, SpectrumChannel::Left, c),
              "n,f [Hz],UL [mV],podíl [%],podíl [dB],fáze [°]\n"
              "1,220.00,70.7107,,,0.00\n"
              "2,440.01,35.3553,,,90.00\n"
              "THD,,,,,\n"
              "THD+N,,,,,\n");
    // An unmeasured table gives the heading alone, without even the THD lines.
    EXPECT_EQ(duoscope::HarmonicsText(HarmonicTable(), SpectrumChannel::Left, c),
              "n,f [Hz],UL [mV],podíl [%],podíl [dB],fáze [°]\n");
}

// "CSV pro tabulkový procesor": semicolons and decimal commas, and still a
// hyphen-minus.
TEST(SpectrumTables, ForASpreadsheetSemicolonsAndDecimalCommas) {
    const double left[] = {1000.0};
    const double right[] = {0.0};
    EXPECT_EQ(duoscope::SpectrumCsv(left, right, 1, 0.672912, Calibration{0.066465, 0.066424},
                                    duoscope::kSpreadsheetText),
              "f [Hz];UL [mV];UR [mV];UL [dBV];UR [dBV]\n"
              "0,000;46,9979;0,0000;-26,56;\n");
    HarmonicTable t;
    t.measured = true;
    t.count = 1;
    t.f1 = 220.004;
    t.rows[0] = {1, 220.004, 1000.0, 1.0, 0.0};
    // A ratio of 0.0125 is 1.25 % and −38.06 dB.
    t.thd = t.thdPlusNoise = 0.0125;
    EXPECT_EQ(duoscope::HarmonicsText(t, SpectrumChannel::Left, Calibration{0.1, 0.2},
                                      duoscope::kSpreadsheetText),
              "n;f [Hz];UL [mV];podíl [%];podíl [dB];fáze [°]\n"
              "1;220,00;70,7107;100,000;0,00;0,00\n"
              "THD;;;1,250;-38,06;\n"
              "THD+N;;;1,250;-38,06;\n");
}

// Both limits are themselves accepted, and a comma serves as well as a point. Exponents, signs,
// spaces and units are refused, even where the number before them would do.
TEST(SpectrumArguments, SecondsFromHalfASecondToAnHour) {
    const struct {
        const char* text;
        double seconds; // NaN: refused
    } cases[] = {{"5", 5},        {"0.5", 0.5}, {"2,5", 2.5},   {"3600", 3600}, {"0.4", NAN},
                 {"3600.1", NAN}, {"", NAN},    {"-2", NAN},    {"1e2", NAN},   {"5s", NAN},
                 {" 5", NAN},     {"nan", NAN}, {"1.2.3", NAN}, {".", NAN}};
    for (const auto& c : cases) {
        const auto r = duoscope::ParseSpectrumSeconds(c.text);
        // NaN equals nothing, itself included, so a refused case has to be told by isnan. The
        // refusal comes back as a message that must quote the text as it was typed.
        if (std::isnan(c.seconds)) {
            ASSERT_TRUE(std::holds_alternative<std::string>(r)) << c.text;
            EXPECT_NE(std::get<std::string>(r).find(std::string("\"") + c.text + "\""),
                      std::string::npos);
        } else {
            ASSERT_TRUE(std::holds_alternative<double>(r)) << c.text;
            EXPECT_EQ(std::get<double>(r), c.seconds);
        }
    }
}
