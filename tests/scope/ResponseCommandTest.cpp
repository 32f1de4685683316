// The measurement without a window, in the program: the loopback's devices
// on a clock that runs twenty times faster than the wall's; what it says,
// and what its files hold.
#include "ResponseCommand.h"
#include "FakeBurstRecorder.h"
#include "FakeRingPlayer.h"
#include "ResponseLoopback.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>

namespace {

using namespace duoscope;

using ResponseCommandTest = ResponseLoopback;

// With a card's own calibration the columns are its volts: the wire's 9000
// counts are 9000 ÷ √2 × 40 µV = 254.558 mV on L, × 50 µV = 318.198 mV on R,
// and the command says so.
TEST_F(ResponseCommandTest, ACardsCalibrationGivesItsVolts) {
    // The cable and the command take their time from the same clock, so the samples played and the
    // seconds the run waits advance together.
    const PacedClock paced;
    const NanoClock clock = paced.clock();
    LoopbackAudio cable(clock);
    QString error;
    auto command = MakeResponseCommand(QStringLiteral("100:1000:5"), Path("wire.csv"), {}, &error);
    ASSERT_TRUE(command) << error.toStdString();
    // The factors turn half a peak in counts into millivolts RMS: √2 × 1000 × 40 µV is 0.056569,
    // and 9000 / 2 × 0.056569 gives the 254.558 mV expected on L.
    command->calibration = [] {
        Calibration c;
        c.leftFactor = std::sqrt(2.0) * 1000 * 4e-5;
        c.rightFactor = std::sqrt(2.0) * 1000 * 5e-5;
        c.measured = true;
        return c;
    };
    EXPECT_EQ(RunResponseCommand(*command, cable.recorder(), cable.player(), guard, {}, log, clock),
              kCommandDone)
        << Log();
    const auto rows = ReadResponseFile(Path("wire.csv")).rows;
    // One decade at 5 points a decade is five steps, so six points with both ends.
    ASSERT_EQ(rows.size(), 6u);
    for (const auto& row : rows) {
        EXPECT_NEAR(row[1].toDouble(), 254.558, 0.002) << row[0].toStdString();
        EXPECT_NEAR(row[2].toDouble(), 318.198, 0.002) << row[0].toStdString();
        // The gain is L over R: 254.558 / 318.198 = 0.8, or -1.938 dB, although both inputs carry
        // the same counts.
        EXPECT_NEAR(row[ResponseFile::kGain].toDouble(), 20 * std::log10(0.8), 0.002)
            << row[0].toStdString();
    }
    EXPECT_NE(Log().find("duoscope: napětí kalibrováno podle kalibrace zvukové karty\n"),
              std::string::npos)
        << Log();
}

TEST_F(ResponseCommandTest, OnTheLoopbackWireEveryPointIsFlat) {
    const PacedClock paced;
    const NanoClock clock = paced.clock();
    LoopbackAudio cable(clock);
    QString error;
    const auto command = MakeResponseCommand(QStringLiteral("20:10000:5"), Path("wire.csv"),
                                             Path("wire.svg"), &error);
    ASSERT_TRUE(command) << error.toStdString();
    EXPECT_EQ(RunResponseCommand(*command, cable.recorder(), cable.player(), guard, {}, log, clock),
              kCommandDone)
        << Log();
    const auto rows = ReadResponseFile(Path("wire.csv")).rows;
    // A flat curve has no result to add points for.
    ASSERT_EQ(rows.size(), 14u);
    // The ends are compared as text: the file writes them as whole numbers, exactly as they were
    // typed.
    EXPECT_EQ(rows.front()[0], "20");
    EXPECT_EQ(rows.back()[0], "10000");
    for (const auto& row : rows) {
        // Both channels the same counts: the gain is the two calibrations' ratio.
        EXPECT_NEAR(row[ResponseFile::kGain].toDouble(), 20 * std::log10(0.066465 / 0.066424),
                    0.002)
            << row[0].toStdString();
        // The wire delays neither channel against the other, so any phase beyond the tolerance
        // would come from the measurement itself.
        EXPECT_NEAR(row[ResponseFile::kPhase].toDouble(), 0, 0.01) << row[0].toStdString();
        EXPECT_TRUE(row[ResponseFile::kNote].isEmpty()) << row[0].toStdString();
    }
    EXPECT_FALSE(QImage(Path("wire.svg")).isNull());
    // The levels as found.
    EXPECT_EQ(*mixer.device(0), 0x80004000u);
    const std::string said = Log();
    // The announced number of points has to agree with the 14 rows above; the last progress line
    // counts up to the same 14.
    EXPECT_NE(said.find("duoscope: měří se 14 bodů od 20 do 10000 Hz\n"), std::string::npos)
        << said;
    EXPECT_NE(said.find("duoscope: bod 14/14: 10000 Hz"), std::string::npos) << said;
}

// No output, or no input for 5 s because the server went away: one line
// that says why, the server's reason when it was the server.
TEST_F(ResponseCommandTest, NoSoundWritesNothing) {
    // `server` is what the callback handed to the run answers, and nullopt means there is no
    // server to blame. In the third case the output does start, so the plan is announced before
    // the missing input ends the run.
    const struct {
        bool plays;
        std::optional<QString> server;
        const char* said;
    } cases[] = {
        {false, std::nullopt, "duoscope: zvukový výstup nelze otevřít; nic se neměřilo\n"},
        {false, QStringLiteral("spojení odmítnuto"),
         "duoscope: zvukový server neodpovídá (spojení odmítnuto); nic se neměřilo\n"},
        {true, QStringLiteral("neodpověděl včas"),
         "duoscope: měří se 11 bodů od 100 do 1000 Hz\n"
         "duoscope: zvukový server neodpovídá (neodpověděl včas); nic se neměřilo\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        // A new log for each case, because the text is compared whole below and the lines of the
        // case before would break the match.
        std::fclose(log);
        log = std::tmpfile();
        // Nothing is ever delivered to this recorder, which makes it the silent input of the third
        // case.
        FakeBurstRecorder recorder;
        FakeRingPlayer player;
        player.canStart = c.plays;
        QString error;
        // With no third number the plan takes 10 points a decade: 100 to 1000 Hz is the 11 points
        // that the third case announces.
        const auto command =
            MakeResponseCommand(QStringLiteral("100:1000"), Path("none.csv"), QString(), &error);
        ASSERT_TRUE(command);
        const PacedClock paced;
        // The wait for input is measured on the paced clock, so giving up does not cost the test
        // the full 5 s. The callback is asked for the server's reason, which replaces the general
        // message when there is one.
        EXPECT_EQ(RunResponseCommand(*command, recorder, player, guard, {}, log, paced.clock(),
                                     [&c] { return c.server; }),
                  kCommandFailed);
        // The path is checked for writing before the measurement, and that check must not leave an
        // empty file behind when the run then fails.
        EXPECT_FALSE(QFile::exists(Path("none.csv")));
        EXPECT_EQ(*mixer.device(0), 0x80004000u);
        EXPECT_EQ(Log(), c.said);
    }
}

TEST_F(ResponseCommandTest, AnUnwritableFileIsFoundBeforeMeasuring) {
    FakeBurstRecorder recorder;
    FakeRingPlayer player;
    QString error;
    // Making the command succeeds even though the directory does not exist: only running it tries
    // the path.
    const auto command = MakeResponseCommand(QStringLiteral("100:1000"), Path("no/such/dir/a.csv"),
                                             QString(), &error);
    ASSERT_TRUE(command);
    EXPECT_EQ(RunResponseCommand(*command, recorder, player, guard, {}, log), kCommandFailed);
    // The failure has to come before the output is started and before the mixer is touched, so
    // there is nothing to restore.
    EXPECT_EQ(player.starts, 0);
    EXPECT_TRUE(mixer.calls().empty());
    EXPECT_NE(Log().find("nelze zapsat"), std::string::npos) << Log();
}

// The file holds the table, the results with their uncertainties and the
// settings it was measured with, the circuit's among them; the plot its
// results; standard error the same results.
TEST_F(ResponseCommandTest, FilesHoldTheResultsAndTheSettings) {
    ASSERT_EQ(Measure("rlc-r", "20:20000:10", {}, "rlc.svg"), kCommandDone) << Log();
    // Q = √(L/C)/R = √(0.1 / 1e-6) / 100 = 3.162, and the resonance 1/(2π√(LC)) is 503.29 Hz.
    const double q = std::sqrt(0.1 / 1e-6) / 100;
    EXPECT_EQ(file.results.at("druh").value(0), "pásmová propust");
    EXPECT_NEAR(file.result("f_max [Hz]"), 503.29, 0.5);
    // Index 1 of a result is its uncertainty. It has to be above zero, and for Q also below 1 % of
    // the value, about 0.032.
    EXPECT_GT(file.result("f_max [Hz]", 1), 0);
    EXPECT_NEAR(file.result("Q"), q, 0.01 * q);
    EXPECT_GT(file.result("Q", 1), 0);
    EXPECT_LT(file.result("Q", 1), 0.01 * q);
    for (const char* name : {"dolní mezní frekvence -3 dB [Hz]", "horní mezní frekvence -3 dB [Hz]",
                             "šířka pásma [Hz]", "maximum [dB]"})
        EXPECT_EQ(file.results.at(name).size(), 2) << name; // value, uncertainty
    EXPECT_EQ(file.results.at("přebuzené body").value(0), "0");
    const int added = file.results.at("přidané body").value(0).toInt();
    EXPECT_GT(added, 0);
    EXPECT_LE(added, 12);
    // The note must be exactly "přidaný", so an added point that carried a further mark would not
    // be counted here and the totals would differ.
    int marked = 0;
    for (const auto& row : file.rows)
        marked += row[ResponseFile::kNote] == "přidaný";
    EXPECT_EQ(marked, added);
    // The whole map is compared: a setting that is added, dropped or written in another format
    // fails the test. The order of the lines in the file does not matter.
    const std::map<std::string, QByteArray> settings{{"od [Hz]", "20"},
                                                     {"do [Hz]", "20000"},
                                                     {"rozložení", "logaritmické"},
                                                     {"bodů na dekádu", "10"},
                                                     {"ustálení", "automaticky"},
                                                     {"měřených period", "10"},
                                                     {"amplituda [mV]", "514.2"},
                                                     {"referenční kanál", "R"},
                                                     {"přidávání bodů", "ano"},
                                                     {"obvod", "rlc-r"},
                                                     {"R [Ω]", "100"},
                                                     {"L [H]", "0.1"},
                                                     {"C [F]", "1e-06"},
                                                     {"šum [mV]", "0"}};
    EXPECT_EQ(file.settings, settings);

    const std::string said = Log();
    // Standard error writes a decimal comma where the file has a point. The text stops after 3,16,
    // so whatever follows the value is left open.
    EXPECT_NE(said.find("činitel jakosti Q = f₀/šířka pásma: 3,16"), std::string::npos) << said;
    QFile svg(Path("rlc.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString drawn = QString::fromUtf8(svg.readAll());
    // The -3 dB points are f0·(√(1 + 1/4Q²) ∓ 1/2Q): 503.29 × 0.8543 = 430.0 Hz and 503.29 ×
    // 1.1705 = 589.1 Hz. The search works only while the SVG keeps its labels as text, not as
    // outlines.
    for (const char* mark :
         {"maximum 503,3 Hz", "−3 dB 430,0 Hz", "−3 dB 589,1 Hz", "úroveň −3 dB"})
        EXPECT_TRUE(drawn.contains(QString::fromUtf8(mark))) << mark;
}

// `said` is looked for in the log, `recorded` is the text that stands in the file in place of the
// frequency.
struct Outside {
    const char* loopback;
    const char* range;
    const char* said;
    const char* recorded;
};
void PrintTo(const Outside& o, std::ostream* os) {
    *os << o.loopback << " " << o.range;
}
class CornerOutside : public ResponseCommandTest, public ::testing::WithParamInterface<Outside> {};
// Neither range comes within 3 dB of the passband: at 1000 Hz the low-pass is already 7.2 dB down,
// and at 200 Hz the high-pass is still 8.3 dB down.
INSTANTIATE_TEST_SUITE_P(
    Loopback, CornerOutside,
    ::testing::Values(Outside{"rc-lowpass", "1000:20000:10",
                              "dolní propust, mezní frekvence (−3 dB): leží pod měřeným rozsahem",
                              "pod měřeným rozsahem"},
                      Outside{"rc-highpass", "20:200:10",
                              "horní propust, mezní frekvence (−3 dB): leží nad měřeným rozsahem",
                              "nad měřeným rozsahem"}));
// A corner at 482 Hz outside the measured range is said to lie outside it,
// the passband beyond the range told from the curve.
TEST_P(CornerOutside, IsSaidToLieOutside) {
    ASSERT_EQ(Measure(GetParam().loopback, GetParam().range), kCommandDone) << Log();
    const std::string said = Log();
    EXPECT_NE(said.find(GetParam().said), std::string::npos) << said;
    EXPECT_NE(said.find("propustné pásmo za okrajem rozsahu (z průběhu): 0,00"), std::string::npos)
        << said;
    // The result is read as text because it holds words here, not a number. With no corner inside
    // the range there is nothing to refine, so no points are added.
    EXPECT_EQ(file.results.at("mezní frekvence -3 dB [Hz]").value(0), GetParam().recorded);
    EXPECT_EQ(file.results.at("přidané body").value(0), "0");
}

struct Arguments {
    const char* response;
    const char* output;
    const char* plot;
    const char* says;
};
// Test names by the arguments, not by the pointers' bytes.
void PrintTo(const Arguments& a, std::ostream* os) {
    // The first part is told by its pointer, not its text, and gets no space before it. An empty
    // part prints as a dash: the case without an output reads "100:1000 - -".
    for (const char* part : {a.response, a.output, a.plot})
        *os << (part == a.response ? "" : " ") << (*part != '\0' ? part : "-");
}
class BadCommands : public ::testing::TestWithParam<Arguments> {};
// Each case breaks one rule and keeps the others, so the message can only come from the argument
// under test.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadCommands,
    ::testing::Values(
        Arguments{"100", "a.csv", "", "--frequency-response: očekává se OD:DO[:BODŮ_NA_DEKÁDU]"},
        Arguments{"1000:100", "a.csv", "",
                  "--frequency-response: Počáteční frekvence musí být "
                  "menší než koncová."},
        Arguments{"100:1000:7", "a.csv", "",
                  "--frequency-response: Počet bodů na dekádu musí "
                  "být 5, 10, 20 nebo 50."},
        Arguments{"100:1000", "", "", "volba --frequency-response potřebuje také volbu --output"},
        Arguments{"100:1000", "a.txt", "", "--output: tabulka se ukládá jako .csv"},
        Arguments{"100:1000", "a.csv", "a.jpg", "--plot: graf se ukládá jako .svg nebo .png"}));
TEST_P(BadCommands, SayWhy) {
    QString error;
    EXPECT_FALSE(MakeResponseCommand(QString::fromUtf8(GetParam().response),
                                     QString::fromUtf8(GetParam().output),
                                     QString::fromUtf8(GetParam().plot), &error));
    // Only the start is compared, so a message may go on after the expected words.
    EXPECT_TRUE(error.startsWith(QString::fromUtf8(GetParam().says))) << error.toStdString();
}

} // namespace
