// `duoscope --ringdown` from the command line: on the loopback's circuit
// the files it writes and what it says; bad arguments end with 2 before
// anything sounds.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs duoscope's ringdown measurement as a child process on its built-in loopback and judges it
// by exit code, standard error and the files in a temporary folder. One test follows a successful
// measurement through its message, table, results and plot; the parameterized suite feeds in bad
// arguments and expects a message and no file. Both go through RunDuoscope, which waits for the
// program to end and returns an Outcome.
struct Outcome {
    int exitCode = -1;
    QString err;
};

// The built duoscope, pointed at a socket where no sound server listens.
Outcome RunDuoscope(const QStringList& args, const QString& dir) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A platform chosen for the test process, such as offscreen, is not passed on to the program.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + dir + "/none");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir);
    p.start(QStringLiteral(SOUNDLAB_BIN_DIR "/scope/duoscope"), args);
    // An ASSERT cannot stand here, because it returns without a value and this function returns an
    // Outcome.
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

TEST(RingdownProgram, LoopbackWritesTheRingdownItsResultsAndThePlot) {
    QTemporaryDir dir;
    const Outcome o = RunDuoscope({"--loopback=rlc-c", "--ringdown", "--square", "20",
                                   "--amplitude", "50", "--output", "rd.csv", "--plot", "rd.svg"},
                                  dir.path());
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    // The message gives the frequency really used, 19,99 Hz rather than the 20 asked for, because
    // half a period is a whole number of samples. Only the start is compared, as the results
    // follow it.
    EXPECT_TRUE(o.err.startsWith(QStringLiteral(
        "duoscope: zákmity po vzestupných hranách obdélníku 19,99 Hz (50 mV), průměr z 20 hran\n")))
        << o.err.toStdString();
    // The default circuit: τ = 2L/R = 2 ms, Q = √(L/C)/R = 3.162.
    // The loopback rounds the circuit's output with a converter's dither:
    // the fit lands within its uncertainty of 2 ms, 1.99996 ± 0.00007 ms.
    const QRegularExpressionMatch tau =
        QRegularExpression(QStringLiteral("časová konstanta útlumu τ = ([0-9]+),([0-9]+)"))
            .match(o.err);
    ASSERT_TRUE(tau.hasMatch()) << o.err.toStdString();
    EXPECT_NEAR((tau.captured(1) + QLatin1Char('.') + tau.captured(2)).toDouble(), 2.0, 0.0005)
        << o.err.toStdString();
    // With R=100, L=0.1 and C=1e-06, √(L/C) is 316.2, and divided by R that gives 3.162.
    EXPECT_TRUE(o.err.contains(QStringLiteral("činitel jakosti Q = 3,162"))) << o.err.toStdString();
    QFile csv(dir.filePath("rd.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Splitting after the final line break yields an empty last element, so the count is one
    // header, 1103 rows and that element: 1105.
    const QList<QByteArray> lines = csv.readAll().split('\n');
    EXPECT_EQ(lines[0], QByteArray("t [ms],U [mV],fit [mV]"));
    // Half a period: 1103 samples, the nearest to 20 Hz (19.99 Hz), and the last "\n".
    EXPECT_EQ(lines.size(), 1103 + 2);
    // The results go to a second file named after the table: rd.csv gives rd-vysledky.csv.
    QFile results(dir.filePath("rd-vysledky.csv"));
    ASSERT_TRUE(results.open(QIODevice::ReadOnly));
    const QByteArray text = results.readAll();
    // The leading line break ties the match to the start of a row. The file uses a decimal point
    // where the message has a comma, and further digits may follow.
    EXPECT_TRUE(text.contains("\nQ,3.162")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nobvod,rlc-c R=100 L=0.1 C=1e-06,,\n")) << text.toStdString();
    EXPECT_FALSE(QImage(dir.filePath("rd.svg")).isNull());
    // The list is exact, so a leftover temporary file fails the test. entryList sorts by name,
    // which puts "rd-" before "rd.".
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{"rd-vysledky.csv", "rd.csv", "rd.svg"}));
}

// The arguments are one string that is split at single spaces, so no argument in it can contain a
// space.
struct Refused {
    const char* args;
    const char* says;
};
// GoogleTest finds this by its name and the parameter's type; without it a failing case would be
// shown as the raw bytes of the struct.
void PrintTo(const Refused& r, std::ostream* os) {
    *os << r.args;
}
class RingdownProgramRefuses : public ::testing::TestWithParam<Refused> {};
// A value out of range (0.5) and one that is no number (deset) must give the same message, each
// quoting what was typed.
INSTANTIATE_TEST_SUITE_P(
    Arguments, RingdownProgramRefuses,
    ::testing::Values(
        Refused{"--ringdown", "duoscope: volba --ringdown potřebuje také volbu --output\n"},
        Refused{"--ringdown --output a.txt",
                "duoscope: --output: tabulka se ukládá jako .csv, ne \"a.txt\"\n"},
        Refused{"--ringdown --output a.csv --plot a.jpg",
                "duoscope: --plot: graf se ukládá jako .svg nebo .png, ne \"a.jpg\"\n"},
        Refused{"--ringdown --output a.csv --square 0.5",
                "duoscope: --square: frekvence obdélníku je od 1 do 100 Hz, ne \"0.5\"\n"},
        Refused{"--ringdown --output a.csv --square deset",
                "duoscope: --square: frekvence obdélníku je od 1 do 100 Hz, ne \"deset\"\n"},
        Refused{
            "--plot a.svg",
            "duoscope: volba --plot patří k --frequency-response, --ringdown nebo --spectrum\n"},
        Refused{"--ringdown --output a.csv --amplitude 5000",
                "duoscope: --amplitude: amplituda je od 0 do 1872 mV, ne \"5000\"\n"},
        Refused{"--square 10", "duoscope: volba --square patří k --ringdown\n"},
        Refused{"--ringdown --frequency-response 20:200 --output a.csv",
                "duoscope: volby --ringdown a --frequency-response nejdou spolu\n"}));
TEST_P(RingdownProgramRefuses, WithTwoAndAMessageBeforeAnythingSounds) {
    QTemporaryDir dir;
    // "--loopback" is appended to every case, so "--square 10" runs as --square, 10, --loopback.
    // The refusal then cannot come from the unreachable sound server instead of the arguments.
    const Outcome o = RunDuoscope(
        QString::fromLatin1(GetParam().args).split(QLatin1Char(' ')) << "--loopback", dir.path());
    EXPECT_EQ(o.exitCode, 2);
    // The full text is compared, final line break included, so any further output on standard
    // error fails the case.
    EXPECT_EQ(o.err, QString::fromUtf8(GetParam().says));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
