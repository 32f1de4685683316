// `duoscope --spectrum` from the command line: its files, its messages and
// its exit codes, on the loopback, with no sound server, and on the tests'
// server with ovtone4's tone in the cable.
#include "DuoscopeCommand.h"
#include "FakeMixer.h"
#include "FileCalls.h"
#include "MixerSnapshot.h"
#include "MonitorRecorder.h"
#include "PeriodSynthesis.h"
#include "PulseTonePlayer.h"
#include "ToneFile.h"
#include "Tovtone4.h"
#include "UnitGain.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// A CSV's rows below its header, split into numbers (NaN where none).
std::vector<std::vector<double>> Rows(const QString& path, const char* header) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QList<QByteArray> lines = file.readAll().split('\n');
    EXPECT_EQ(lines.value(0), QByteArray(header));
    EXPECT_EQ(lines.back(), QByteArray());
    std::vector<std::vector<double>> rows;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        std::vector<double> row;
        for (const QByteArray& f : lines[i].split(',')) {
            bool number = false;
            const double v = f.toDouble(&number);
            row.push_back(number ? v : NAN);
        }
        rows.push_back(row);
    }
    return rows;
}

constexpr const char* kSpectrumHeader = "f [Hz],UL [mV],UR [mV],UL [dBV],UR [dBV]";
constexpr const char* kHarmonicsHeader = "n,f [Hz],UL [mV],podíl [%],podíl [dB],fáze [°]";

// The generator into both inputs, L through the RC low-pass: 2 s of it, a
// transform of 65,536 points; L reads |H(100 Hz)| of R, the table a clean
// 100 Hz tone, and the table is on standard error too.
TEST(SpectrumProgram, MeasuresTheLoopbackWithoutAWindow) {
    QTemporaryDir dir;
    const Outcome o = RunDuoscope({"--loopback=rc-lowpass", "--spectrum", "2", "--output", "s.csv",
                                   "--harmonics", "h.csv", "--plot", "s.svg"},
                                  dir.path(), false);
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(QStringLiteral("duoscope: měří se vstup po dobu 2 s\n")));
    EXPECT_TRUE(o.err.contains(QStringLiteral("duoscope: 1 spektrum po 65\u00A0536 bodech")));
    EXPECT_TRUE(o.err.contains(QStringLiteral("duoscope: f1 = 100,00 Hz, THD 0,0")))
        << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(QStringLiteral("n\tf [Hz]\tUL [mV]\tpodíl [%]")));

    const auto spectrum = Rows(dir.filePath("s.csv"), kSpectrumHeader);
    ASSERT_EQ(spectrum.size(), 32769u);
    std::size_t top = 1;
    for (std::size_t k = 1; k < spectrum.size(); ++k)
        if (spectrum[k][2] > spectrum[top][2])
            top = k;
    EXPECT_NEAR(spectrum[top][0], 100, 44100.0 / 65536);
    // R: 9000 counts at 0.066424 mV per count, halved as the readout does.
    EXPECT_NEAR(spectrum[top][2], 9000 / 2 * 0.066424, 9000 / 2 * 0.066424 * 0.0005);
    const double h = 1 / std::hypot(1.0, 2 * std::numbers::pi * 100 * 1000 * 330e-9);
    EXPECT_NEAR(spectrum[top][1] / spectrum[top][2], h * 0.066465 / 0.066424, 0.001 * h);
    EXPECT_NEAR(spectrum[top][4], 20 * std::log10(spectrum[top][2] / 1000), 0.01);

    const auto table = Rows(dir.filePath("h.csv"), kHarmonicsHeader);
    ASSERT_EQ(table.size(), 30u + 2);
    EXPECT_EQ(table[0][0], 1);
    EXPECT_NEAR(table[0][1], 100, 0.005);
    EXPECT_NEAR(table[0][2], spectrum[top][1], 0.001 * spectrum[top][1]);
    EXPECT_EQ(table[1][1], 200);
    EXPECT_LT(table[1][3], 0.01);
    EXPECT_TRUE(std::isnan(table[30][0])); // "THD"
    EXPECT_LT(table[30][3], 0.01);         // in %
    QFile svg(dir.filePath("s.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg"));
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::Files),
        (QStringList{QStringLiteral("h.csv"), QStringLiteral("s.csv"), QStringLiteral("s.svg")}));
}

// A classroom's calibration file: the levels in its volts per count (a
// sample of x counts is x volts per count), and the command says so.
TEST(SpectrumProgram, TakesTheCardsCalibration) {
    QTemporaryDir dir;
    QFile file(dir.filePath("kalibrace.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("duoscope-calibration = 1\ndate = 2027-01-03\noutput = 5e-05\n"
               "left = 1e-04\nright = 2e-04\n");
    file.close();
    const Outcome o = RunDuoscope(
        {"--loopback", "--calibration", "kalibrace.txt", "--spectrum", "2", "--output", "s.csv"},
        dir.path(), false);
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(QStringLiteral("napětí kalibrováno podle kalibrace zvukové karty")))
        << o.err.toStdString();
    const auto spectrum = Rows(dir.filePath("s.csv"), kSpectrumHeader);
    ASSERT_EQ(spectrum.size(), 32769u);
    std::size_t top = 1;
    for (std::size_t k = 1; k < spectrum.size(); ++k)
        if (spectrum[k][2] > spectrum[top][2])
            top = k;
    // Generator 1's 9000 counts peak in both inputs, as RMS millivolts.
    const double rms = 9000 / std::numbers::sqrt2;
    EXPECT_NEAR(spectrum[top][1], rms * 0.1, rms * 0.1 * 0.001);
    EXPECT_NEAR(spectrum[top][2], rms * 0.2, rms * 0.2 * 0.001);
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
class SpectrumProgramRefuses : public ::testing::TestWithParam<Bad> {};
INSTANTIATE_TEST_SUITE_P(
    Arguments, SpectrumProgramRefuses,
    ::testing::Values(
        Bad{{"--loopback", "--spectrum", "abc", "--output", "s.csv"},
            2,
            "duoscope: --spectrum: očekává se doba měření v sekundách od 0,5 do 3600, "
            "například 5, ne \"abc\"\n"},
        Bad{{"--loopback", "--spectrum", "0.1", "--output", "s.csv"}, 2, "ne \"0.1\""},
        Bad{{"--loopback", "--spectrum", "2"},
            2,
            "duoscope: volba --spectrum potřebuje také volbu --output\n"},
        Bad{{"--loopback", "--spectrum", "2", "--output", "s.txt"},
            2,
            "duoscope: --output: tabulka se ukládá jako .csv, ne \"s.txt\"\n"},
        Bad{{"--loopback", "--spectrum", "2", "--output", "s.csv", "--harmonics", "h.txt"},
            2,
            "duoscope: --harmonics: tabulka se ukládá jako .csv"},
        Bad{{"--loopback", "--spectrum", "2", "--output", "s.csv", "--plot", "p.gif"},
            2,
            "duoscope: --plot: graf se ukládá jako .svg nebo .png"},
        Bad{{"--loopback", "--spectrum", "2", "--output", "s.csv", "--harmonics", "./s.csv"},
            2,
            "duoscope: volby --output a --harmonics jmenují týž soubor: ./s.csv\n"},
        Bad{{"--loopback", "--harmonics", "h.csv"},
            2,
            "duoscope: volba --harmonics patří k --spectrum\n"},
        Bad{{"--loopback", "--spectrum", "2", "--frequency-response", "20:200", "--output",
             "s.csv"},
            2,
            "duoscope: volby --spectrum a --frequency-response nejdou spolu\n"},
        Bad{{"--loopback", "--spectrum", "2", "--output", "no/such/s.csv"},
            1,
            "duoscope: Soubor no/such/s.csv nelze zapsat"},
        Bad{{"--spectrum", "1", "--output", "s.csv"},
            1,
            "duoscope: zvukový server neodpovídá (spojení odmítnuto); nic se neměřilo\n"}));
TEST_P(SpectrumProgramRefuses, WithAMessageAndNoFile) {
    QTemporaryDir dir;
    const Outcome o = RunDuoscope(GetParam().args, dir.path(), false);
    EXPECT_EQ(o.exitCode, GetParam().exitCode);
    EXPECT_TRUE(o.err.contains(QString::fromUtf8(GetParam().says))) << o.err.toStdString();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// ovtone4's tone in the cable, played by its window from this process:
// the command reads its four amplitudes within 0.2 % and its phase shifts
// within 1° of its sliders, and leaves every level of the server as it was.
TEST(SpectrumProgramServer, ReadsOvtone4sToneAndChangesNoLevel) {
    SOUNDLAB_NEED_SOUND_SERVER();
    ASSERT_TRUE(SetUnitGain({kCable, kCableMonitor, kCableIn}));
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    {
        FakeMixer mixer;
        PulseTonePlayer player;
        ovtone4::Tovtone4 synth(mixer, player, SystemFileCalls(),
                                [] { ADD_FAILURE() << "fatal exit"; });
        synth.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&synth));
        const auto bar = [&](int k) {
            return synth.findChild<QScrollBar*>(QStringLiteral("ScrollBar%1").arg(k));
        };
        const int amplitudes[4] = {45, 25, 12, 20};
        const int phases[3] = {30, 150, 75};
        bar(1)->setValue(50 - amplitudes[0]);
        bar(3)->setValue(30 - amplitudes[1]);
        bar(5)->setValue(30 - amplitudes[2]);
        bar(7)->setValue(30 - amplitudes[3]);
        bar(4)->setValue(phases[0]);
        bar(6)->setValue(phases[1]);
        bar(8)->setValue(phases[2]);
        bar(2)->setValue(16); // 320 Hz
        QTest::mouseClick(synth.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
        QTest::qWait(500); // past the tone's start
        const Snapshot before = TakeSnapshot();
        const Outcome o = RunDuoscope(
            {"--spectrum", "2", "--output", "s.csv", "--harmonics", "h.csv"}, dir.path(), true);
        EXPECT_EQ(TakeSnapshot(), before);
        EXPECT_TRUE(player.stop());
        ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
        const auto table = Rows(dir.filePath("h.csv"), kHarmonicsHeader);
        ASSERT_GE(table.size(), 4u);
        EXPECT_NEAR(table[0][1], 320, 0.01);
        // UL in mV at the start-up calibration: 220 counts a percent.
        for (int n = 1; n <= 4; ++n) {
            const double percent = table[static_cast<std::size_t>(n - 1)][2] * std::numbers::sqrt2 /
                                   (0.066465 / std::numbers::sqrt2) / 220;
            EXPECT_NEAR(percent, amplitudes[n - 1], 0.002 * amplitudes[n - 1]) << "n = " << n;
            if (n >= 2) {
                double off = table[static_cast<std::size_t>(n - 1)][5] - phases[n - 2];
                off -= 360 * std::round(off / 360);
                EXPECT_NEAR(off, 0, 1) << "n = " << n;
            }
        }
    }
    QDir::setCurrent(previous);
}

// ovtone30's tone, its own samples played by the tone player from a
// process of its own, read back by the command: each slider's percentage
// within 0.2 of a point of the fundamental's, in sine phase.
TEST(SpectrumProgramServer, ReadsOvtone30sSlidersBack) {
    SOUNDLAB_NEED_SOUND_SERVER();
    ASSERT_TRUE(SetUnitGain({kCable, kCableMonitor, kCableIn}));
    const struct {
        const char* name;
        std::vector<int> percent; // harmonics 1, 2, ...
        int pitch;                // 10 to 44: 100 to 440 Hz
    } timbres[] = {
        {"falling, 110 Hz", {50, 25, 17, 12, 10, 8, 7, 6, 5, 5}, 11},
        {"up to the thirtieth, 440 Hz",
         {40, 0, 0, 0, 10, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0,
          0,  0, 0, 0, 8,  0, 0, 0, 0, 0, 0, 0, 0, 7, 9},
         44},
    };
    for (const auto& t : timbres) {
        SCOPED_TRACE(t.name);
        QTemporaryDir dir;
        ovtone30::HarmonicTable sliders{};
        for (std::size_t k = 0; k < t.percent.size(); ++k)
            sliders[k] = static_cast<std::uint16_t>(t.percent[k]);
        const auto bytes =
            BuildToneFile(static_cast<std::uint16_t>(t.pitch), ovtone30::SynthesizePeriod(sliders));
        const QString path = dir.filePath(QString::fromLatin1(kToneFileName));
        ASSERT_FALSE(WriteWholeFile(path, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<qsizetype>(bytes.size()))));
        QProcess tone;
        tone.start(QStringLiteral(SOUNDLAB_TEST_BINARY_DIR "/tone_loop_probe"), {path});
        ASSERT_TRUE(tone.waitForReadyRead(5000)) << tone.readAllStandardError().toStdString();
        QTest::qWait(500); // past the tone's start
        const Outcome o = RunDuoscope(
            {"--spectrum", "2", "--output", "s.csv", "--harmonics", "h.csv"}, dir.path(), true);
        tone.kill();
        tone.waitForFinished(5000);
        ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
        const auto table = Rows(dir.filePath("h.csv"), kHarmonicsHeader);
        ASSERT_GE(table.size(), 3u);
        EXPECT_NEAR(table[0][1], 10.0 * t.pitch, 0.01);
        for (std::size_t n = 1; n + 2 <= table.size() && n <= 30; ++n) {
            if (std::isnan(table[n - 1][0]))
                break; // the summary's rows
            const int set = n <= t.percent.size() ? t.percent[n - 1] : 0;
            EXPECT_NEAR(table[n - 1][3], 100.0 * set / t.percent[0], 0.2) << "n = " << n;
            if (set > 0) {
                double off = table[n - 1][5];
                off -= 360 * std::round(off / 360);
                EXPECT_NEAR(off, 0, 1) << "n = " << n;
            }
        }
    }
}

} // namespace
