// Damped oscillations without a window, on the loopback's circuits, on a
// clock up to twenty times faster than the wall's (PacedClock): fd, τ and Q
// against the circuits' formulas, the files read back, and the arguments
// checked.
#include "RingdownCommand.h"
#include "CommandExit.h"
#include "FakeBurstRecorder.h"
#include "FakeMixer.h"
#include "FakeRingPlayer.h"
#include "LoopbackAudio.h"
#include "MixerGuard.h"
#include "PacedClock.h"
#include "StepResponse.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

using namespace duoscope;

// Splitting at the newline leaves an empty piece after the last line, which is checked and
// dropped: "a\nb\n" gives two lines. A file that can't be opened reads as empty, so the failure is
// recorded and the caller gets an empty list.
QList<QByteArray> Lines(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QList<QByteArray> lines = file.readAll().split('\n');
    EXPECT_TRUE(lines.last().isEmpty()); // every line ends with "\n"
    lines.removeLast();
    return lines;
}

// The results' file as quantity → value, uncertainty.
std::map<QByteArray, std::pair<double, double>> Results(const QString& path) {
    // Keyed by the name in the first column; a name that comes twice keeps its later row.
    std::map<QByteArray, std::pair<double, double>> out;
    const QList<QByteArray> lines = Lines(path);
    EXPECT_EQ(lines.value(0), QByteArray("veličina,hodnota,nejistota,jednotka"));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> cells = lines[i].split(',');
        EXPECT_EQ(cells.size(), 4) << lines[i].toStdString();
        out[cells.value(0)] = {cells.value(1).toDouble(), cells.value(2).toDouble()};
    }
    return out;
}

// Gives each test its own folder, mixer and log. The log is a temporary stream, so a test can read
// back what the command printed.
class RingdownCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Tests compare device 0 with this word after a run. Its two halves differ, so swapping
        // them or copying one over the other would be noticed too.
        mixer.device(0) = 0x80004000u;
        log = std::tmpfile();
    }
    void TearDown() override { std::fclose(log); }
    QString Path(const char* name) { return dir.filePath(QString::fromLatin1(name)); }
    // Returns the text from the start of the stream, not just what is new since the last call.
    // Reading on to the end leaves the stream ready for the command to append more, so Log() may
    // be called between runs.
    std::string Log() {
        std::rewind(log);
        std::string text;
        for (int c; (c = std::fgetc(log)) != EOF;)
            text += static_cast<char>(c);
        return text;
    }
    // Builds the command through the same parser the arguments pass through. An empty plot name
    // becomes a null QString, that is, no plot. If the arguments are refused, the message is
    // recorded and a default command returned, so the test goes on to report its own failures as
    // well.
    RingdownCommand Command(const char* square, const char* amplitude, const char* plot = "") {
        QString error;
        const auto command = MakeRingdownCommand(Path("rd.csv"), *plot ? Path(plot) : QString(),
                                                 QString::fromLatin1(square),
                                                 QString::fromLatin1(amplitude), &error);
        EXPECT_TRUE(command) << error.toStdString();
        return command.value_or(RingdownCommand{});
    }

    QTemporaryDir dir;
    FakeMixer mixer;
    MixerGuard guard{mixer};
    std::FILE* log = nullptr;
};

// R, L and C are in ohms, henries and farads, with L left 0 for the RC circuits. The square's
// frequency stays text because MakeRingdownCommand parses it. It has to be low enough for the ring
// to die down within half a period: at Q 50 τ is 31.6 ms, and 5 Hz leaves 100 ms.
struct Case {
    CircuitKind kind;
    CircuitValues values;
    const char* square;
};
// googletest finds this by the argument's namespace and uses it to name the parameter in its
// messages; without it the struct would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << InfoOf(c.kind).commandName << " R=" << c.values.R << " L=" << c.values.L
        << " C=" << c.values.C;
}
class CircuitRingdown : public RingdownCommandTest, public ::testing::WithParamInterface<Case> {};
// L = 0.1 H and C = 1 µF (f0 503 Hz) with R for Q 2, 5, 20 and 50; the RC
// circuits at their defaults and slower.
INSTANTIATE_TEST_SUITE_P(Loopback, CircuitRingdown,
                         ::testing::Values(Case{CircuitKind::RlcC, {158.1, 0.1, 1e-6}, "10"},
                                           Case{CircuitKind::RlcC, {63.25, 0.1, 1e-6}, "10"},
                                           Case{CircuitKind::RlcC, {15.81, 0.1, 1e-6}, "5"},
                                           Case{CircuitKind::RlcC, {6.325, 0.1, 1e-6}, "5"},
                                           Case{CircuitKind::RlcR, {158.1, 0.1, 1e-6}, "10"},
                                           Case{CircuitKind::RlcR, {63.25, 0.1, 1e-6}, "10"},
                                           Case{CircuitKind::RlcR, {15.81, 0.1, 1e-6}, "5"},
                                           Case{CircuitKind::RlcR, {6.325, 0.1, 1e-6}, "5"},
                                           // And another resonance: 2.25 kHz at Q 14.
                                           Case{CircuitKind::RlcC, {10, 0.01, 0.5e-6}, "20"},
                                           Case{CircuitKind::RcLowPass, {1e3, 0, 330e-9}, "50"},
                                           Case{CircuitKind::RcHighPass, {1e3, 0, 330e-9}, "50"},
                                           Case{CircuitKind::RcLowPass, {10e3, 0, 1e-6}, "5"}));

// Takes the reference values from R, L and C alone and compares them with the results file, so the
// measurement, the fit and the writing of the file are checked together.
TEST_P(CircuitRingdown, AgreesWithTheCircuitsFormulas) {
    const Case c = GetParam();
    const Circuit circuit{c.kind, c.values};
    const PacedClock paced;
    // The cable and the command get the same clock, so the signal and the measurement run at one
    // pace.
    const NanoClock clock = paced.clock();
    LoopbackAudio cable(clock);
    cable.setCircuit(circuit);
    const RingdownCommand command = Command(c.square, "100", "rd.png");
    ASSERT_EQ(
        RunRingdownCommand(command, cable.recorder(), cable.player(), guard, circuit, log, clock),
        kCommandDone)
        << Log();
    const auto r = Results(Path("rd-vysledky.csv"));
    const CircuitValues& v = c.values;
    const bool rlc = c.kind == CircuitKind::RlcC || c.kind == CircuitKind::RlcR;
    // The envelope of a series RLC falls with 2L/R, the RC response with RC. For 63.25 Ω and 0.1 H
    // that is 3.16 ms; for 1 kΩ and 330 nF it is 0.33 ms.
    const double tau = rlc ? 2 * v.L / v.R : v.R * v.C;
    // at() throws on a missing key, so the presence of the row is settled first.
    ASSERT_TRUE(r.count("tau")) << Log();
    // The file gives τ in milliseconds, the formula in seconds.
    EXPECT_NEAR(r.at("tau").first * 1e-3, tau, 0.01 * tau) << Log();
    if (rlc) {
        const double f0 = 1 / (2 * std::numbers::pi * std::sqrt(v.L * v.C));
        const double q = std::sqrt(v.L / v.C) / v.R;
        // Damping lowers the frequency. At Q 2 τ is 1.265 ms, so 125.8 Hz comes off in squares and
        // 503.3 Hz becomes 487.3 Hz. That 3 % shift is far above the 0.1 % tolerance, so fd and f0
        // can't be mistaken for each other there; at Q 50 they differ by only 0.005 %.
        const double fd = std::sqrt(f0 * f0 - std::pow(1 / (2 * std::numbers::pi * tau), 2));
        ASSERT_TRUE(r.count("fd") && r.count("Q")) << Log();
        EXPECT_NEAR(r.at("fd").first, fd, 0.001 * fd) << Log();
        EXPECT_NEAR(r.at("f0").first, f0, 0.001 * f0) << Log();
        EXPECT_NEAR(r.at("Q").first, q, 0.01 * q) << Log();
        // The logarithmic decrement is the damped period over τ: at Q 2, 1 / (487.3 Hz · 1.265 ms)
        // = 1.62.
        EXPECT_NEAR(r.at("delta").first, 1 / (fd * tau), 0.01 / (fd * tau));
        std::printf("%s Q %.1f: fd %+.4f %%, tau %+.4f %%, Q %+.4f %%\n",
                    InfoOf(c.kind).commandName.data(), q, 100 * (r.at("fd").first / fd - 1),
                    100 * (r.at("tau").first * 1e-3 / tau - 1), 100 * (r.at("Q").first / q - 1));
    } else {
        // A response without oscillation must leave the row out altogether, not write a zero.
        EXPECT_FALSE(r.count("fd"));
        std::printf("%s: tau %+.4f %%\n", InfoOf(c.kind).commandName.data(),
                    100 * (r.at("tau").first * 1e-3 / tau - 1));
    }
    EXPECT_GE(r.at("hrany").first, 20);
    EXPECT_EQ(r.at("přebuzení").first, 0);
    EXPECT_FALSE(QImage(Path("rd.png")).isNull());
    EXPECT_EQ(*mixer.device(0), 0x80004000u);
}

// An input at full scale is marked, the command ends with 1; just below it
// nothing is.
TEST_F(RingdownCommandTest, AnOverloadedInputIsMarked) {
    const PacedClock paced;
    const NanoClock clock = paced.clock();
    {
        // Q 50 across C: the ring rises to about three times the amplitude.
        LoopbackAudio cable(clock);
        const Circuit circuit{CircuitKind::RlcC, {6.325, 0.1, 1e-6}};
        cable.setCircuit(circuit);
        // By the count given below, 16-bit full scale lies near 1,872 mV, and three times 1500 mV
        // is well beyond it.
        EXPECT_EQ(RunRingdownCommand(Command("5", "1500"), cable.recorder(), cable.player(), guard,
                                     circuit, log, clock),
                  kCommandFailed);
        EXPECT_NE(Log().find("duoscope: přebuzený vstup: snižte amplitudu\n"), std::string::npos)
            << Log();
        // The results are written although the command ends with a failure, and they carry the
        // mark.
        EXPECT_EQ(Results(Path("rd-vysledky.csv")).at("přebuzení").first, 1);
    }
    {
        // A low-pass never overshoots: 1800 mV is 31,510 counts.
        LoopbackAudio cable(clock);
        const Circuit circuit{CircuitKind::RcLowPass, {1e3, 0, 330e-9}};
        cable.setCircuit(circuit);
        EXPECT_EQ(RunRingdownCommand(Command("50", "1800"), cable.recorder(), cable.player(), guard,
                                     circuit, log, clock),
                  kCommandDone)
            << Log();
        // This run writes to the same path, so the 1 left by the first run must have been
        // replaced.
        EXPECT_EQ(Results(Path("rd-vysledky.csv")).at("přebuzení").first, 0);
    }
}

TEST_F(RingdownCommandTest, NoSoundWritesNothing) {
    FakeBurstRecorder recorder;
    FakeRingPlayer player;
    player.canStart = false;
    // The amplitude is left empty, which the parser accepts.
    EXPECT_EQ(RunRingdownCommand(Command("10", ""), recorder, player, guard, std::nullopt, log),
              kCommandFailed);
    EXPECT_FALSE(QFile::exists(Path("rd.csv")));
    EXPECT_EQ(*mixer.device(0), 0x80004000u);
    // The whole log is compared, so no second message may follow the refusal.
    EXPECT_EQ(Log(), "duoscope: zvukový výstup nelze otevřít; nic se neměřilo\n");
}

TEST_F(RingdownCommandTest, AnUnwritableFileIsFoundBeforeMeasuring) {
    FakeBurstRecorder recorder;
    FakeRingPlayer player;
    QString error;
    const auto command =
        MakeRingdownCommand(Path("no/such/dir/a.csv"), QString(), QString(), QString(), &error);
    // A path into a missing folder still makes a valid command; the trouble shows only when the
    // command runs.
    ASSERT_TRUE(command);
    EXPECT_EQ(RunRingdownCommand(*command, recorder, player, guard, std::nullopt, log),
              kCommandFailed);
    // Neither the player nor the mixer has been touched when the command gives up.
    EXPECT_EQ(player.starts, 0);
    EXPECT_TRUE(mixer.calls().empty());
    EXPECT_NE(Log().find("nelze zapsat"), std::string::npos) << Log();
}

} // namespace
