// `duoscope --frequency-response` from the command line: the files it
// writes, its messages and its exit codes, on the loopback, with no sound
// server and on the tests' server.
#include "DuoscopeCommand.h"
#include "MixerSnapshot.h"
#include "MonitorRecorder.h"
#include "Pactl.h"
#include "ShippedProgram.h"
#include "ResponseFile.h"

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

// The CSV's rows below its header, split into fields.
std::vector<QList<QByteArray>> Rows(const QString& path) {
    return ReadResponseFile(path).rows;
}

// Both inputs carry the generator: the gain is the ratio of the two
// channels' calibrations, 0.005 dB.
void ExpectFlat(const std::vector<QList<QByteArray>>& rows, double dbTolerance,
                double degTolerance) {
    for (const auto& row : rows) {
        EXPECT_NEAR(row[ResponseFile::kGain].toDouble(), 0.005, dbTolerance)
            << row[0].toStdString();
        EXPECT_NEAR(row[ResponseFile::kPhase].toDouble(), 0, degTolerance) << row[0].toStdString();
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

// Every setting of the window from the command line, and the file says so.
TEST(ResponseProgram, TheWindowsSettingsFromTheCommandLine) {
    QTemporaryDir dir;
    const Outcome o = RunDuoscope({"--loopback=rlc-r", "--frequency-response=400:700", "--step=100",
                                   "--amplitude=100", "--settle=0.05", "--periods=20",
                                   "--reference=L", "--output=s.csv"},
                                  dir.path(), false);
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    EXPECT_TRUE(o.err.startsWith(QStringLiteral("duoscope: měří se 4 body od 400 do 700 Hz\n")))
        << o.err.toStdString();
    const ResponseFile file = ReadResponseFile(dir.filePath("s.csv"));
    ASSERT_GE(file.rows.size(), 4u);
    EXPECT_EQ(file.rows[0][0], "400");
    EXPECT_EQ(file.rows[1][0], "500");
    const std::map<std::string, QByteArray> settings{
        {"od [Hz]", "400"},        {"do [Hz]", "700"},        {"rozložení", "lineární"},
        {"krok [Hz]", "100"},      {"ustálení [s]", "0.05"},  {"měřených period", "20"},
        {"amplituda [mV]", "100"}, {"referenční kanál", "L"}, {"přidávání bodů", "ano"},
        {"obvod", "rlc-r"},        {"R [Ω]", "100"},          {"L [H]", "0.1"},
        {"C [F]", "1e-06"},        {"šum [mV]", "0"}};
    EXPECT_EQ(file.settings, settings);
    // R against L: the band-pass turned over, its gain at 500 Hz about 0 dB
    // and rising away from it.
    EXPECT_NEAR(file.rows[1][ResponseFile::kGain].toDouble(), 0.0, 0.1);
    EXPECT_GT(file.rows[0][ResponseFile::kGain].toDouble(), 3.0);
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
            "duoscope: volba --output patří k --frequency-response, --ringdown nebo --spectrum\n"},
        Bad{{"--loopback", "--frequency-response", "20:200", "--output", "a.csv", "--plot",
             "a.gif"},
            2,
            "duoscope: --plot: graf se ukládá jako .svg nebo .png"},
        Bad{{"--loopback", "--frequency-response", "20:200", "--output", "no/such/a.csv"},
            1,
            "duoscope: Soubor no/such/a.csv nelze zapsat"},
        Bad{{"--frequency-response", "20:200", "--output", "a.csv"},
            1,
            "duoscope: zvukový server neodpovídá (spojení odmítnuto); nic se neměřilo\n"},
        Bad{{"--loopback", "--frequency-response", "20:200", "--output", "a.csv",
             "--amplitude=2000"},
            2,
            "duoscope: --amplitude: amplituda je od 0 do 1872 mV, ne \"2000\"\n"},
        Bad{{"--loopback", "--frequency-response", "20:200", "--output", "a.csv", "--settle",
             "never"},
            2,
            "duoscope: --settle: doba ustálení v sekundách od 0 do 10, nebo auto, ne \"never\"\n"},
        Bad{{"--loopback", "--frequency-response", "20:200", "--output", "a.csv", "--periods=0"},
            2,
            "duoscope: --periods: počet měřených period, celé číslo od 1 do 1000, ne \"0\"\n"},
        Bad{{"--loopback", "--frequency-response", "20:200", "--output", "a.csv", "--reference=C"},
            2,
            "duoscope: --reference: referenční kanál R nebo L, ne \"C\"\n"},
        Bad{{"--loopback", "--frequency-response", "20:200:10", "--output", "a.csv",
             "--points-per-decade=20"},
            2,
            "duoscope: --points-per-decade: body na dekádu už udává --frequency-response "
            "OD:DO:BODŮ_NA_DEKÁDU\n"},
        Bad{{"--loopback", "--frequency-response", "20:200", "--output", "a.csv", "--step=10",
             "--points-per-decade=20"},
            2,
            "duoscope: volby --points-per-decade a --step nejdou spolu\n"},
        Bad{{"--loopback", "--amplitude=100"},
            2,
            "duoscope: volba --amplitude patří k --frequency-response nebo --ringdown\n"}));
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

// UR is the tone as the cable brings it back: the run's 514 mV are 8997
// counts, read as 8997 / 2 × 0.066424 = 298.808 mV at every point; another
// tone beside it would move it.
void ExpectTheRunsOwnTone(const std::vector<QList<QByteArray>>& rows) {
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), ResponseFile::kNote + 1);
        EXPECT_NEAR(row[2].toDouble(), 298.808, 0.005) << row[0].toStdString();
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
