// The measurement without a window, in the program: the loopback's devices
// on a clock that runs twenty times faster than the wall's.
#include "ResponseCommand.h"
#include "BenchSettings.h"
#include "CircuitMenu.h"
#include "FakeBurstRecorder.h"
#include "FakeMixer.h"
#include "FakeRingPlayer.h"
#include "LoopbackAudio.h"
#include "MixerGuard.h"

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

NanoClock FastClock() {
    QElapsedTimer timer;
    timer.start();
    return [timer] { return timer.nsecsElapsed() * 20; };
}

// The rows of a CSV file after its header.
std::vector<QList<QByteArray>> Rows(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QList<QByteArray> lines = file.readAll().split('\n');
    EXPECT_EQ(lines.value(0), QByteArray("f [Hz],UL [mV],UR [mV],zisk [dB],fáze [°]"));
    EXPECT_TRUE(lines.last().isEmpty()); // every row ends with "\n"
    std::vector<QList<QByteArray>> rows;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i)
        rows.push_back(lines[i].split(','));
    return rows;
}

class ResponseCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        mixer.device(0) = 0x80004000u;
        log = std::tmpfile();
    }
    void TearDown() override { std::fclose(log); }
    QString Path(const char* name) { return dir.filePath(QString::fromLatin1(name)); }
    std::string Log() {
        std::rewind(log);
        std::string text;
        for (int c; (c = std::fgetc(log)) != EOF;)
            text += static_cast<char>(c);
        return text;
    }

    QTemporaryDir dir;
    FakeMixer mixer;
    MixerGuard guard{mixer};
    std::FILE* log = nullptr;
};

// With a card's own calibration the columns are its volts: the wire's 9000
// counts are 9000 ÷ √2 × 40 µV = 254.558 mV on L, × 50 µV = 318.198 mV on R,
// and the command says so.
TEST_F(ResponseCommandTest, ACardsCalibrationGivesItsVolts) {
    const NanoClock clock = FastClock();
    LoopbackAudio cable(clock);
    QString error;
    auto command = MakeResponseCommand(QStringLiteral("100:1000:5"), Path("wire.csv"), {}, &error);
    ASSERT_TRUE(command) << error.toStdString();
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
    const auto rows = Rows(Path("wire.csv"));
    ASSERT_EQ(rows.size(), 6u);
    for (const auto& row : rows) {
        EXPECT_NEAR(row[1].toDouble(), 254.558, 0.002) << row[0].toStdString();
        EXPECT_NEAR(row[2].toDouble(), 318.198, 0.002) << row[0].toStdString();
        EXPECT_NEAR(row[3].toDouble(), 20 * std::log10(0.8), 0.002) << row[0].toStdString();
    }
    EXPECT_NE(Log().find("duoscope: napětí kalibrováno podle kalibrace zvukové karty\n"),
              std::string::npos)
        << Log();
}

TEST_F(ResponseCommandTest, OnTheLoopbackWireEveryPointIsFlat) {
    const NanoClock clock = FastClock();
    LoopbackAudio cable(clock);
    QString error;
    const auto command = MakeResponseCommand(QStringLiteral("20:10000:5"), Path("wire.csv"),
                                             Path("wire.svg"), &error);
    ASSERT_TRUE(command) << error.toStdString();
    EXPECT_EQ(RunResponseCommand(*command, cable.recorder(), cable.player(), guard, {}, log, clock),
              kCommandDone)
        << Log();
    const auto rows = Rows(Path("wire.csv"));
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows.front()[0], "20");
    EXPECT_EQ(rows.back()[0], "10000");
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 5) << row.join(',').toStdString();
        // Both channels the same counts: the gain is the two calibrations' ratio.
        EXPECT_NEAR(row[3].toDouble(), 20 * std::log10(0.066465 / 0.066424), 0.002)
            << row[0].toStdString();
        EXPECT_NEAR(row[4].toDouble(), 0, 0.01) << row[0].toStdString();
    }
    EXPECT_FALSE(QImage(Path("wire.svg")).isNull());
    // The levels as found.
    EXPECT_EQ(*mixer.device(0), 0x80004000u);
    const std::string said = Log();
    EXPECT_NE(said.find("duoscope: měří se 14 bodů od 20 do 10000 Hz\n"), std::string::npos)
        << said;
    EXPECT_NE(said.find("duoscope: bod 14/14: 10000 Hz"), std::string::npos) << said;
}

// No output, or no input for 5 s because the server went away: one line
// that says why, the server's reason when it was the server.
TEST_F(ResponseCommandTest, NoSoundWritesNothing) {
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
        std::fclose(log);
        log = std::tmpfile();
        FakeBurstRecorder recorder;
        FakeRingPlayer player;
        player.canStart = c.plays;
        QString error;
        const auto command =
            MakeResponseCommand(QStringLiteral("100:1000"), Path("none.csv"), QString(), &error);
        ASSERT_TRUE(command);
        EXPECT_EQ(RunResponseCommand(*command, recorder, player, guard, {}, log, FastClock(),
                                     [&c] { return c.server; }),
                  kCommandFailed);
        EXPECT_FALSE(QFile::exists(Path("none.csv")));
        EXPECT_EQ(*mixer.device(0), 0x80004000u);
        EXPECT_EQ(Log(), c.said);
    }
}

TEST_F(ResponseCommandTest, AnUnwritableFileIsFoundBeforeMeasuring) {
    FakeBurstRecorder recorder;
    FakeRingPlayer player;
    QString error;
    const auto command = MakeResponseCommand(QStringLiteral("100:1000"), Path("no/such/dir/a.csv"),
                                             QString(), &error);
    ASSERT_TRUE(command);
    EXPECT_EQ(RunResponseCommand(*command, recorder, player, guard, {}, log), kCommandFailed);
    EXPECT_EQ(player.starts, 0);
    EXPECT_TRUE(mixer.calls().empty());
    EXPECT_NE(Log().find("nelze zapsat"), std::string::npos) << Log();
}

class CircuitResponse : public ResponseCommandTest,
                        public ::testing::WithParamInterface<const char*> {};
INSTANTIATE_TEST_SUITE_P(Loopback, CircuitResponse,
                         ::testing::Values("rc-lowpass", "rc-highpass", "rlc-r", "rlc-c"));
TEST_P(CircuitResponse, EveryPointLiesOnTheCircuitsExactResponse) {
    const auto settings = std::get<BenchSettings>(ParseBenchSettings(GetParam()));
    const NanoClock clock = FastClock();
    LoopbackAudio cable(clock);
    ConnectBench(cable, settings);
    const ExactResponse exact = ExactResponseOf(cable);
    QString error;
    const auto command = MakeResponseCommand(QStringLiteral("20:10000:10"), Path("circuit.csv"),
                                             Path("circuit.png"), &error);
    ASSERT_TRUE(command) << error.toStdString();
    ASSERT_EQ(
        RunResponseCommand(*command, cable.recorder(), cable.player(), guard, exact, log, clock),
        kCommandDone)
        << Log();
    const auto rows = Rows(Path("circuit.csv"));
    ASSERT_EQ(rows.size(), 28u);
    double worstDb = 0;
    double worstDeg = 0;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 5) << row.join(',').toStdString();
        const std::complex<double> h = exact(row[0].toDouble());
        const double db = row[3].toDouble() - 20 * std::log10(std::abs(h));
        double deg = row[4].toDouble() - std::arg(h) * 180 / std::numbers::pi;
        deg -= 360 * std::round(deg / 360);
        EXPECT_NEAR(db, 0, 0.05) << row[0].toStdString() << " Hz";
        EXPECT_NEAR(deg, 0, 0.5) << row[0].toStdString() << " Hz";
        worstDb = std::max(worstDb, std::abs(db));
        worstDeg = std::max(worstDeg, std::abs(deg));
    }
    std::printf("%s: at most %.4f dB, %.3f°\n", GetParam(), worstDb, worstDeg);
    QImage plot(Path("circuit.png"));
    EXPECT_FALSE(plot.isNull());
}

// Noise on each input at 10 % of that input's signal RMS, set anew as each
// point starts; the run as the command runs it, on the loopback.
class NoisyCircuitResponse : public ::testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Loopback, NoisyCircuitResponse,
                         ::testing::Values("rc-lowpass", "rc-highpass", "rlc-r", "rlc-c"));
TEST_P(NoisyCircuitResponse, EveryPointLiesOnTheCircuitsExactResponse) {
    const NanoClock clock = FastClock();
    LoopbackAudio cable(clock);
    ConnectBench(cable, std::get<BenchSettings>(ParseBenchSettings(GetParam())));
    const ExactResponse exact = ExactResponseOf(cable);
    HeadlessInstrument instrument(cable.recorder(), cable.player());
    ResponseRun run(instrument, clock);
    instrument.setRun(&run);
    ASSERT_TRUE(instrument.startOutput());
    ResponseSettings settings;
    settings.plan = MakePlan({20, 10000, Spacing::Logarithmic, 10, 10});
    const double rms = settings.amplitude / std::numbers::sqrt2;
    QObject::connect(&run, &ResponseRun::pointStarted, [&](int index) {
        const double hz = settings.plan[static_cast<std::size_t>(index)];
        cable.setNoise(0.1 * rms, 0.1 * rms * std::abs(exact(hz)));
    });
    QEventLoop loop;
    QObject::connect(&run, &ResponseRun::finished, &loop, [&](RunEnd end) {
        EXPECT_EQ(end, RunEnd::Completed);
        loop.quit();
    });
    ASSERT_TRUE(run.start(settings));
    loop.exec();
    ASSERT_EQ(run.points().size(), settings.plan.size());
    double worstDb = 0;
    double worstDeg = 0;
    for (const ResponsePoint& p : run.points()) {
        const std::complex<double> h = exact(p.hz);
        const double db = p.gainDb - 20 * std::log10(std::abs(h));
        double deg = p.phaseDeg - std::arg(h) * 180 / std::numbers::pi;
        deg -= 360 * std::round(deg / 360);
        EXPECT_NEAR(db, 0, 0.2) << p.hz << " Hz";
        EXPECT_NEAR(deg, 0, 2) << p.hz << " Hz";
        worstDb = std::max(worstDb, std::abs(db));
        worstDeg = std::max(worstDeg, std::abs(deg));
    }
    std::printf("%s with noise: at most %.4f dB, %.3f°\n", GetParam(), worstDb, worstDeg);
}

struct Arguments {
    const char* response;
    const char* output;
    const char* plot;
    const char* says;
};
// Test names by the arguments, not by the pointers' bytes.
void PrintTo(const Arguments& a, std::ostream* os) {
    for (const char* part : {a.response, a.output, a.plot})
        *os << (part == a.response ? "" : " ") << (*part != '\0' ? part : "-");
}
class BadCommands : public ::testing::TestWithParam<Arguments> {};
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
    EXPECT_TRUE(error.startsWith(QString::fromUtf8(GetParam().says))) << error.toStdString();
}

} // namespace
