// `duoscope --frequency-response` from the command line: the files it
// writes, its messages and its exit codes, on the loopback, with no sound
// server and on the tests' server.
#include "MixerSnapshot.h"
#include "MonitorRecorder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Outcome {
    int exitCode = -1;
    QString err;
};

// Runs the built duoscope to its end; `server` false points it at a socket
// where no sound server listens.
Outcome RunDuoscope(const QStringList& args, const QString& dir, bool server) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the command needs no display
    // No calibration of the user's: the program's factors.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("/config"));
    if (!server)
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + dir + "/none");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir);
    p.start(QStringLiteral(SOUNDLAB_BIN_DIR "/scope/duoscope"), args);
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

// The CSV's rows below its header, split into fields.
std::vector<QList<QByteArray>> Rows(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QList<QByteArray> lines = file.readAll().split('\n');
    EXPECT_EQ(lines.value(0), QByteArray("f [Hz],UL [mV],UR [mV],zisk [dB],fáze [°]"));
    std::vector<QList<QByteArray>> rows;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i)
        rows.push_back(lines[i].split(','));
    return rows;
}

// Both inputs carry the generator: the gain is the ratio of the two
// channels' calibrations, 0.005 dB.
void ExpectFlat(const std::vector<QList<QByteArray>>& rows, double dbTolerance,
                double degTolerance) {
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 5);
        EXPECT_NEAR(row[3].toDouble(), 0.005, dbTolerance) << row[0].toStdString();
        EXPECT_NEAR(row[4].toDouble(), 0, degTolerance) << row[0].toStdString();
    }
}

TEST(ResponseProgram, LoopbackWritesTableAndPlots) {
    QTemporaryDir dir;
    const Outcome svg = RunDuoscope({"--loopback", "--frequency-response", "200:2000:5", "--output",
                                     "a.csv", "--plot", "a.svg"},
                                    dir.path(), false);
    ASSERT_EQ(svg.exitCode, 0) << svg.err.toStdString();
    EXPECT_TRUE(svg.err.startsWith(QStringLiteral("duoscope: měří se 6 bodů od 200 do 2000 Hz\n")))
        << svg.err.toStdString();
    EXPECT_TRUE(svg.err.contains(QStringLiteral("duoscope: bod 6/6: 2000 Hz, přenos 0,005 dB")))
        << svg.err.toStdString();
    const auto rows = Rows(dir.filePath("a.csv"));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[1][0], "317");
    ExpectFlat(rows, 0.001, 0.01);
    const QImage drawn(dir.filePath("a.svg"));
    EXPECT_FALSE(drawn.isNull());
    // Nothing but the two files: the temporary ones are gone.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("a.csv"), QStringLiteral("a.svg")}));

    const Outcome png = RunDuoscope(
        {"--loopback", "--frequency-response=1000:2000:5", "--output=b.csv", "--plot=b.png"},
        dir.path(), false);
    ASSERT_EQ(png.exitCode, 0) << png.err.toStdString();
    const QImage image(dir.filePath("b.png"));
    EXPECT_EQ(image.size(), QSize(1000, 720));
}

struct Bad {
    QStringList args;
    int exitCode;
    const char* says;
};
// Names the case in ctest by its arguments.
void PrintTo(const Bad& bad, std::ostream* os) {
    *os << bad.args.join(QLatin1Char(' ')).toStdString();
}
class ResponseProgramRefuses : public ::testing::TestWithParam<Bad> {};
INSTANTIATE_TEST_SUITE_P(
    Arguments, ResponseProgramRefuses,
    ::testing::Values(
        Bad{{"--loopback", "--frequency-response", "1000:100", "--output", "a.csv"},
            2,
            "duoscope: --frequency-response: Počáteční frekvence musí být menší než koncová.\n"},
        Bad{{"--loopback", "--frequency-response", "20-20000", "--output", "a.csv"},
            2,
            "duoscope: --frequency-response: očekává se OD:DO[:BODŮ_NA_DEKÁDU]"},
        Bad{{"--loopback", "--frequency-response", "20:20000"},
            2,
            "duoscope: volba --frequency-response potřebuje také volbu --output\n"},
        Bad{{"--loopback", "--output", "a.csv"},
            2,
            "duoscope: volba --output patří k --frequency-response nebo --ringdown\n"},
        Bad{{"--loopback", "--frequency-response", "20:200", "--output", "a.csv", "--plot",
             "a.gif"},
            2,
            "duoscope: --plot: graf se ukládá jako .svg nebo .png"},
        Bad{{"--loopback", "--frequency-response", "20:200", "--output", "no/such/a.csv"},
            1,
            "duoscope: Soubor no/such/a.csv nelze zapsat"},
        Bad{{"--frequency-response", "20:200", "--output", "a.csv"},
            1,
            "duoscope: zvukový server neodpovídá (spojení odmítnuto); nic se neměřilo\n"}));
TEST_P(ResponseProgramRefuses, WithAMessageAndNoFile) {
    QTemporaryDir dir;
    const Outcome o = RunDuoscope(GetParam().args, dir.path(), false);
    EXPECT_EQ(o.exitCode, GetParam().exitCode);
    // One line, and nothing else on standard error.
    EXPECT_TRUE(o.err.startsWith(QString::fromUtf8(GetParam().says))) << o.err.toStdString();
    EXPECT_EQ(o.err.count(QLatin1Char('\n')), 1) << o.err.toStdString();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// On the tests' server the output's monitor is the input: a wire, through
// real streams with their real latencies.
TEST(ResponseProgramServer, MeasuresTheCableAndPutsTheLevelsBack) {
    SOUNDLAB_NEED_SOUND_SERVER();
    const Snapshot before = TakeSnapshot();
    QTemporaryDir dir;
    const Outcome o =
        RunDuoscope({"--frequency-response", "50:5000:5", "--output", "c.csv"}, dir.path(), true);
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    const auto rows = Rows(dir.filePath("c.csv"));
    ASSERT_EQ(rows.size(), 11u);
    ExpectFlat(rows, 0.01, 0.1);
    EXPECT_EQ(TakeSnapshot(), before);
}

} // namespace
