// A card's own calibration without a window: what the readouts, records and
// the generator's boxes show with it, its file, and the measurement of an
// input that the guided procedure makes.
#include "CardCalibration.h"
#include "Amplitude.h"
#include "CalibrationFile.h"
#include "InputStep.h"
#include "SignalRecord.h"
#include "Signals.h"
#include "VoltmeterReading.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <variant>

using namespace duoscope;
using testsignals::Sine;
using testsignals::Stereo;

namespace {

// 60 µV a count at the output, 40 µV at L and 50 µV at R.
const CardCalibration kCard{6e-5, 4e-5, 5e-5, "2027-01-03"};

// One block as the input delivers it: 8,000 frames.
constexpr int kFrames = 8000;

void Capture(ScopeState& s, const std::vector<std::int16_t>& interleaved) {
    s.CaptureCount = static_cast<std::int32_t>(interleaved.size());
    for (std::size_t i = 0; i < interleaved.size(); ++i)
        s.CaptureBuf[i] = interleaved[i];
}

} // namespace

// A sine of 10,000 counts at 441 Hz (whole periods in the block) is
// 0.354 V RMS at R's jack (50 µV × 10,000 ÷ √2) and 0.283 V at L's:
// the level readouts show those, a record's samples are their counts'
// millivolts, the generator's box the output's peak.
TEST(CardCalibration, ReadoutsRecordsAndGeneratorBoxesShowTheJacksVolts) {
    const Calibration c = ReadoutCalibration(kCard);
    EXPECT_TRUE(c.measured);
    auto s = std::make_unique<ScopeState>();
    s->LeftRmsFactor = c.leftFactor;
    s->RightRmsFactor = c.rightFactor;
    Capture(*s, Stereo(Sine(441, 10000, kFrames), Sine(441, 10000, kFrames)));
    Readout edit1, edit4;
    PeakText edit11;
    RightAmplitude(*s, edit1);
    LeftAmplitude(*s, edit4, edit11);
    EXPECT_STREQ(edit1.text, " 354mV");
    EXPECT_STREQ(edit4.text, " 283mV");

    const std::int16_t frames[] = {10000, -10000, 0, 1};
    EXPECT_EQ(SignalCsv(frames, c), "t [ms],L [mV],R [mV]\n"
                                    "0.0000,-400.0000,500.0000\n"
                                    "0.0227,0.0400,0.0000\n");

    // 10,000 counts are 600 mV at the output; a typed 600 reads back.
    EXPECT_EQ(GeneratorReadoutMv(10000, c, kGen1Millivolts), 600);
    EXPECT_EQ(GeneratorReadoutMv(10000, c, kGen2Millivolts), 600);
    EXPECT_EQ(GeneratorCounts(600, c, kGen1Millivolts), 10000);
}

// Uncalibrated, the program's own factors and formulas hold: the start-up
// set's readouts, generator 1's 514 for 9000 counts and generator 2's 101
// for 3000; "výchozí" is the same set as a card's.
TEST(CardCalibration, TheProgramsFactorsAreTheAssumedCard) {
    const Calibration assumed = ReadoutCalibration(AssumedCalibration());
    const Calibration program;
    EXPECT_FALSE(program.measured);
    EXPECT_DOUBLE_EQ(assumed.leftFactor, kStartLeftRmsFactor);
    EXPECT_DOUBLE_EQ(assumed.rightFactor, kStartRightRmsFactor);
    EXPECT_DOUBLE_EQ(assumed.generatorFactor, program.generatorFactor);
    EXPECT_EQ(GeneratorReadoutMv(9000, program, kGen1Millivolts), 514);
    EXPECT_EQ(GeneratorReadoutMv(3000, program, kGen2Millivolts), 101);
    EXPECT_EQ(GeneratorCounts(100, program, kGen1Millivolts), 1750);
}

// A voltmeter reads 0.6 V RMS of the tone at 16,384 counts: its peak is
// 0.6 × √2 V. An input that records that tone as 12,000 counts RMS has
// 50 µV a count.
TEST(CardCalibration, TheProceduresArithmetic) {
    const double output = OutputVoltsPerCount(0.6, kCalibrationAmplitude);
    EXPECT_DOUBLE_EQ(output * kCalibrationAmplitude, 0.6 * std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(OutputRmsVolts(output, kCalibrationAmplitude), 0.6);
    EXPECT_DOUBLE_EQ(InputVoltsPerCount(0.6, 12000), 5e-5);

    const CardCalibration rounded = Rounded({5.178907134e-05, 1.0 / 30000, 4e-5, "2027-01-03"});
    EXPECT_EQ(rounded, (CardCalibration{5.178907e-05, 3.333333e-05, 4e-5, "2027-01-03"}));
    EXPECT_EQ(CalibrationFileText(rounded).substr(CalibrationFileText(rounded).find("output =")),
              "output = 5.178907e-05\nleft = 3.333333e-05\nright = 4e-05\n");

    const double fullScaleOf1mV = 1e-3 / 32767;
    const struct {
        double factor;
        bool plausible;
    } cases[] = {{5e-5, true},
                 {fullScaleOf1mV, true},
                 {fullScaleOf1mV * 0.99, false},
                 {1e3 / 32767, true},
                 {1e3 / 32767 * 1.01, false},
                 {0, false},
                 {-5e-5, false},
                 {std::numeric_limits<double>::quiet_NaN(), false},
                 {std::numeric_limits<double>::infinity(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        CardCalibration card = kCard;
        EXPECT_EQ(Plausible(card), true);
        card.leftVoltsPerCount = c.factor;
        EXPECT_EQ(Plausible(card), c.plausible);
        card = kCard;
        card.outputVoltsPerCount = c.factor;
        EXPECT_EQ(Plausible(card), c.plausible);
    }
}

TEST(CalibrationFile, WritesItsLinesAndReadsThemBackToTheLastDigit) {
    EXPECT_EQ(CalibrationFileText(kCard),
              "# duoscope: kalibrace zvukové karty, volty na krok vzorku (amplituda k amplitudě)\n"
              "# output: výstup; left: kanál L (žlutý); right: kanál R (modrý)\n"
              "duoscope-calibration = 1\n"
              "date = 2027-01-03\n"
              "output = 6e-05\n"
              "left = 4e-05\n"
              "right = 5e-05\n");
    const CardCalibration awkward{1.0 / 30000, std::nextafter(5e-5, 1.0), 4.6969691e-05, ""};
    const auto parsed = ParseCalibrationFile(CalibrationFileText(awkward));
    ASSERT_TRUE(std::holds_alternative<CardCalibration>(parsed)) << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<CardCalibration>(parsed), awkward);
}

// Edited by hand, saved on Windows: a byte order mark, CRLF, blanks and
// comments anywhere.
TEST(CalibrationFile, ReadsWhatAnEditorLeaves) {
    const auto parsed = ParseCalibrationFile("\xEF\xBB\xBF# třída 2.B\r\n"
                                             "\r\n"
                                             "  duoscope-calibration=1 \r\n"
                                             "right =5e-05\r\n"
                                             "# ověřeno voltmetrem\r\n"
                                             "left\t= 4e-05\r\n"
                                             "output = 6.0e-5");
    ASSERT_TRUE(std::holds_alternative<CardCalibration>(parsed)) << std::get<std::string>(parsed);
    CardCalibration expected = kCard;
    expected.date.clear();
    EXPECT_EQ(std::get<CardCalibration>(parsed), expected);
}

TEST(CalibrationFile, SaysWhatIsWrongAndOnWhichLine) {
    const std::string good = "duoscope-calibration = 1\noutput = 6e-05\nleft = 4e-05\n";
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "není to soubor kalibrace: chybí v něm řádek duoscope-calibration = 1"},
        {"# nothing\n", "není to soubor kalibrace: chybí v něm řádek duoscope-calibration = 1"},
        {"output = 6e-05\n", "řádek 1: soubor kalibrace začíná řádkem duoscope-calibration = 1"},
        {"duoscope-calibration = 2\n", "řádek 1: formát „2“ program nezná (zná 1)"},
        {"duoscope-calibration = 1\nright 5e-05\n",
         "řádek 2: „right 5e-05“ není tvaru jméno = hodnota"},
        {good + "rigth = 5e-05\n", "řádek 4: neznámé jméno „rigth“"},
        {good + "left = 4e-05\n", "řádek 4: „left“ je zadáno dvakrát"},
        {good + "right = 5,0e-05\n",
         "řádek 4: „right“ musí být kladné číslo voltů na krok s desetinnou tečkou, ne „5,0e-05“"},
        {good + "right = -5e-05\n",
         "řádek 4: „right“ musí být kladné číslo voltů na krok s desetinnou tečkou, ne „-5e-05“"},
        {good + "right = nan\n",
         "řádek 4: „right“ musí být kladné číslo voltů na krok s desetinnou tečkou, ne „nan“"},
        {good + "right =\n",
         "řádek 4: „right“ musí být kladné číslo voltů na krok s desetinnou tečkou, ne „“"},
        {good, "chybí „right“"},
        {good + "right = 1\n", "plný rozsah mimo 1 mV až 1 kV nemá žádná zvuková karta"},
        {good + "right = 5e-05\ndate = 1\ndate = 2\n", "řádek 6: „date“ je zadáno dvakrát"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParseCalibrationFile(c.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        EXPECT_EQ(std::get<std::string>(parsed), c.error);
    }
}

TEST(CalibrationFile, AFileThatCannotBeReadSaysWhy) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    const std::string good = folder + "/kalibrace.txt";
    std::ofstream(good) << CalibrationFileText(kCard);
    const std::string large = folder + "/large.txt";
    std::ofstream(large) << CalibrationFileText(kCard) << std::string(70000, '#');

    const struct {
        std::string path;
        std::string error; // empty: read
    } cases[] = {
        {good, ""},
        {folder + "/none.txt", "soubor nelze přečíst: soubor neexistuje"},
        {folder, "soubor nelze přečíst: je to složka"},
        {large, "příliš velký na soubor kalibrace"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto read = ReadCalibrationFile(c.path);
        if (c.error.empty()) {
            ASSERT_TRUE(std::holds_alternative<CardCalibration>(read));
            EXPECT_EQ(std::get<CardCalibration>(read), kCard);
        } else {
            ASSERT_TRUE(std::holds_alternative<std::string>(read));
            EXPECT_EQ(std::get<std::string>(read), c.error);
        }
    }
}

TEST(VoltmeterReading, TakesACzechOrADottedNumberInVoltsOrMillivolts) {
    const struct {
        const char* text;
        std::variant<double, ReadingProblem> read;
    } cases[] = {
        {"0,66", 0.66},
        {"0.66", 0.66},
        {" 0,66 V ", 0.66},
        {"660 mV", 0.66},
        {"660mV", 0.66},
        {"660m", 0.66},
        {"1", 1.0},
        {"0,001", 0.001},
        {"10 V", 10.0},
        {"", ReadingProblem::NotAVoltage},
        {"abc", ReadingProblem::NotAVoltage},
        {"0,6x", ReadingProblem::NotAVoltage},
        {"1,2,3", ReadingProblem::NotAVoltage},
        {"0,66 A", ReadingProblem::NotAVoltage},
        {"0", ReadingProblem::OutOfRange},
        {"0,0009", ReadingProblem::OutOfRange},
        {"10,5", ReadingProblem::OutOfRange},
        {"-0,66", ReadingProblem::OutOfRange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = ReadVoltmeter(c.text);
        ASSERT_EQ(read.index(), c.read.index());
        if (const double* volts = std::get_if<double>(&read)) {
            EXPECT_DOUBLE_EQ(*volts, std::get<double>(c.read));
        } else {
            EXPECT_EQ(std::get<ReadingProblem>(read), std::get<ReadingProblem>(c.read));
        }
    }
}

namespace {

// Blocks of the procedure's tone: `right` and `left` counts of peak on the
// two channels, with `offset` and a third harmonic of `third` counts on
// both.
std::vector<std::int16_t> ToneBlock(double right, double left, double offset = 0,
                                    double third = 0) {
    std::vector<std::int16_t> r(kFrames), l(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        const double t = 2 * M_PI * kCalibrationHz * i / testsignals::kRate;
        const double common = offset + third * std::sin(3 * t);
        r[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(std::lround(right * std::sin(t) + common));
        l[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(std::lround(left * std::sin(t + 1) + common));
    }
    return Stereo(r, l);
}

// Feeds blocks until done or `most`; the blocks it took.
int FeedUntilDone(InputStep& step, const std::vector<std::int16_t>& block, int most = 50) {
    int fed = 0;
    while (fed < most && !step.done()) {
        step.feed(block);
        ++fed;
    }
    return fed;
}

} // namespace

// The tone's RMS, exact to the rounding of its samples; an offset and a
// harmonic fall out of the lock-in. Done after the settling blocks and as
// many steady ones.
TEST(InputStep, TakesTheTonesRmsOnceSteady) {
    const struct {
        InputChannel channel;
        std::vector<std::int16_t> block;
        double rms;
    } cases[] = {
        {InputChannel::Right, ToneBlock(12000, 0), 12000 / std::sqrt(2.0)},
        {InputChannel::Left, ToneBlock(0, 9000), 9000 / std::sqrt(2.0)},
        {InputChannel::Left, ToneBlock(12000, 9000, 40, 50), 9000 / std::sqrt(2.0)},
    };
    for (const auto& c : cases) {
        InputStep step(c.channel);
        EXPECT_EQ(FeedUntilDone(step, c.block),
                  InputStep::kSettleBlocks + InputStep::kSteadyBlocks);
        EXPECT_EQ(step.problem(), InputProblem::None);
        EXPECT_EQ(step.amplitude(), kCalibrationAmplitude);
        EXPECT_NEAR(step.rmsCounts() / c.rms, 1, 1e-5);
        // 0.6 V RMS at the jack for the tone as it played.
        EXPECT_NEAR(step.voltsPerCount(OutputVoltsPerCount(0.6, kCalibrationAmplitude)),
                    0.6 / c.rms, 0.6 / c.rms * 1e-5);
    }
}

// What the step says while it waits: each problem lasts as long as its
// blocks do, and the measurement goes on once they stop.
TEST(InputStep, SaysWhatKeepsItFromMeasuring) {
    const std::vector<std::int16_t> silence(2 * kFrames, 0);
    std::vector<std::int16_t> noisy = ToneBlock(5000, 0);
    for (std::size_t i = 0; i < noisy.size(); i += 2)
        noisy[i] = static_cast<std::int16_t>(noisy[i] + ((i / 2) % 7 == 0 ? 3000 : -500));
    const struct {
        std::vector<std::int16_t> block;
        InputProblem problem;
    } cases[] = {
        {silence, InputProblem::NoSignal},
        {ToneBlock(0, 9000), InputProblem::OtherChannel},
        {noisy, InputProblem::NotTheTone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.problem));
        InputStep step(InputChannel::Right);
        for (int i = 0; i < 20; ++i)
            EXPECT_FALSE(step.feed(c.block));
        EXPECT_EQ(step.problem(), c.problem);
        EXPECT_EQ(FeedUntilDone(step, ToneBlock(12000, 0)), InputStep::kSteadyBlocks);
        EXPECT_EQ(step.problem(), InputProblem::None);
    }

    // Blocks that disagree by more than 0.2 %: unsteady until four agree.
    InputStep step(InputChannel::Right);
    for (int i = 0; i < InputStep::kSettleBlocks + 8; ++i)
        step.feed(ToneBlock(i % 2 == 0 ? 12100 : 12000, 0));
    EXPECT_FALSE(step.done());
    EXPECT_EQ(step.problem(), InputProblem::Unsteady);
    EXPECT_EQ(FeedUntilDone(step, ToneBlock(12000, 0)), InputStep::kSteadyBlocks);
}

// An input that clips asks for half the level, and settles again; at a
// sixteenth it gives up halving and says so.
TEST(InputStep, HalvesTheLevelWhileTheInputClips) {
    InputStep step(InputChannel::Right);
    std::vector<std::int16_t> full = ToneBlock(32767, 0);
    for (int i = 0; i < InputStep::kSettleBlocks; ++i)
        step.feed(full);
    EXPECT_EQ(step.amplitude(), kCalibrationAmplitude);
    step.feed(full);
    EXPECT_EQ(step.amplitude(), kCalibrationAmplitude / 2);
    EXPECT_TRUE(step.settling());
    EXPECT_EQ(FeedUntilDone(step, ToneBlock(12000, 0)),
              InputStep::kSettleBlocks + InputStep::kSteadyBlocks);
    // The input's volts per count for the level that played: 0.3 V RMS.
    EXPECT_NEAR(step.voltsPerCount(OutputVoltsPerCount(0.6, kCalibrationAmplitude)),
                0.3 / (12000 / std::sqrt(2.0)), 0.3 / 12000 * 1e-5);

    step.restart();
    EXPECT_EQ(step.amplitude(), kCalibrationAmplitude);
    for (int i = 0; i < 6 * (InputStep::kSettleBlocks + 1); ++i)
        step.feed(full);
    EXPECT_EQ(step.amplitude(), InputStep::kLeastAmplitude);
    EXPECT_EQ(step.problem(), InputProblem::Clipped);
    EXPECT_FALSE(step.done());
}

// A block with a hole (the recording missed part of it) is left out: the
// clean blocks around it still count.
TEST(InputStep, LeavesOutABlockWithAHole) {
    std::vector<std::int16_t> holey = ToneBlock(12000, 0);
    std::fill(holey.begin() + 6000, holey.begin() + 9000, std::int16_t{0});
    InputStep step(InputChannel::Right);
    for (int i = 0; i < InputStep::kSettleBlocks + 2; ++i)
        step.feed(ToneBlock(12000, 0));
    step.feed(holey);
    EXPECT_EQ(step.problem(), InputProblem::NotTheTone);
    EXPECT_EQ(FeedUntilDone(step, ToneBlock(12000, 0)), InputStep::kSteadyBlocks - 2);
    EXPECT_NEAR(step.rmsCounts() / (12000 / std::sqrt(2.0)), 1, 1e-5);
}
