// `duoscope --frequency-response` from the command line: the files it
// writes, its messages and its exit codes, on the loopback, with no sound
// server and on the tests' server.
#include "MixerSnapshot.h"
#include "MonitorRecorder.h"
#include "Pactl.h"
#include "ShippedProgram.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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
    EXPECT_TRUE(svg.err.contains(QStringLiteral("duoscope: bod 6/6: 2000 Hz, zisk 0.005 dB")))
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

// A run from the command line on the tests' server, in a process the test
// watches while others start beside it.
class RunningCommand {
public:
    RunningCommand(const QStringList& args, const QString& dir) {
        process_.setWorkingDirectory(dir);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process_.setProcessEnvironment(env);
        process_.setReadChannel(QProcess::StandardError);
        process_.start(QStringLiteral(SOUNDLAB_BIN_DIR "/scope/duoscope"), args);
    }
    // Until its standard error holds `text`.
    bool waitFor(const QString& text) {
        while (!err_.contains(text) && process_.state() != QProcess::NotRunning)
            if (process_.waitForReadyRead(30000))
                err_ += QString::fromUtf8(process_.readAllStandardError());
        return err_.contains(text);
    }
    Outcome finish() {
        EXPECT_TRUE(process_.waitForFinished(120000));
        err_ += QString::fromUtf8(process_.readAllStandardError());
        return {process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1, err_};
    }
    qint64 pid() const { return process_.processId(); }
    const QString& err() const { return err_; }

private:
    QProcess process_;
    QString err_;
};

// Whether the server plays a stream of the process now (not corked).
bool PlaysNow(qint64 pid) {
    QByteArray json;
    if (!Pactl({"-f", "json", "list", "sink-inputs"}, &json))
        return false;
    for (const auto& entry : QJsonDocument::fromJson(json).array()) {
        const QJsonObject input = entry.toObject();
        if (input["properties"].toObject()["application.process.id"].toString() ==
                QString::number(pid) &&
            !input["corked"].toBool())
            return true;
    }
    return false;
}

// UR is the tone as the cable brings it back, 9000 / 2 × 0.066424 mV at
// every point; another tone beside it would move it.
void ExpectTheRunsOwnTone(const std::vector<QList<QByteArray>>& rows) {
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 5);
        EXPECT_NEAR(row[2].toDouble(), 298.908, 0.005) << row[0].toStdString();
    }
}

// A second run started while one plays refuses with one line before it
// plays anything; the first measures on undisturbed.
TEST(ResponseProgramServer, ASecondRunBesideOneThatPlaysRefuses) {
    SOUNDLAB_NEED_SOUND_SERVER();
    QTemporaryDir dir;
    RunningCommand first({"--frequency-response", "100:2000:5", "--output", "a.csv"}, dir.path());
    ASSERT_TRUE(first.waitFor(QStringLiteral("měří se 8 bodů"))) << first.err().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return PlaysNow(first.pid()); }, 30000));
    const Outcome second =
        RunDuoscope({"--frequency-response", "100:2000:5", "--output", "b.csv"}, dir.path(), true);
    EXPECT_EQ(second.exitCode, 1) << second.err.toStdString();
    EXPECT_EQ(second.err, QStringLiteral("duoscope: na týž zvukový výstup hraje i duoscope "
                                         "(proces %1); nic se neměřilo\n")
                              .arg(first.pid()));
    const Outcome o = first.finish();
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    const auto rows = Rows(dir.filePath("a.csv"));
    ASSERT_EQ(rows.size(), 8u);
    ExpectTheRunsOwnTone(rows);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.csv")});
}

// A synthesizer without its tone lets a run measure; once its tone sounds
// the run ends with one line and no file.
TEST(ResponseProgramServer, AToneThatBeginsBesideTheRunEndsIt) {
    SOUNDLAB_NEED_SOUND_SERVER();
    const Snapshot before = TakeSnapshot();
    QTemporaryDir dir;
    ShippedProgram ovtone30(QStringLiteral("ovtone30"));
    ovtone30.setWorkingDirectory(dir.path());
    ASSERT_TRUE(ovtone30.start());
    ASSERT_TRUE(ovtone30.waitForView([](const ShippedProgram::View& v) { return v.hasWindow; }));
    RunningCommand run({"--frequency-response", "100:2000:20", "--output", "a.csv"}, dir.path());
    ASSERT_TRUE(run.waitFor(QStringLiteral("měří se 27 bodů"))) << run.err().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return PlaysNow(run.pid()); }, 30000));
    // A left click on the black area starts the tone.
    ovtone30.command("click 400 150");
    ASSERT_TRUE(ovtone30.waitForSoundStream());
    const Outcome o = run.finish();
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_TRUE(o.err.endsWith(QStringLiteral("duoscope: na týž zvukový výstup začal hrát i "
                                              "ovtone30 (proces %1); měření bylo zastaveno, nic "
                                              "nebylo zapsáno\n")
                                   .arg(ovtone30.process().processId())))
        << o.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("a.csv")));
    ovtone30.command("close");
    ASSERT_TRUE(ovtone30.waitForFinished());
    EXPECT_EQ(TakeSnapshot(), before);
}

} // namespace
