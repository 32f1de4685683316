// The built programs themselves, started as child processes: what their
// windows show, how they end, and the mixer levels on the tests' sound
// server before and after (read with pactl).
#include "ShippedProgram.h"
#include "MixerSnapshot.h"
#include "MonitorRecorder.h"
#include "Pactl.h"
#include "PulseMixer.h"
#include "ShippedServerTest.h"
#include "VolumeWord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The right readout for generator 1's start signal (amplitude 9000) on the
// loopback: a sine of amplitude A reads A / 2 times the right factor
// 0.066424 mV, 298.9 mV; where the burst cuts the 100 Hz wave moves it by
// less than a millivolt.
bool ShowsGeneratorLevel(const QString& text) {
    return text == QLatin1String(" 298mV") || text == QLatin1String(" 299mV") ||
           text == QLatin1String(" 300mV");
}

// duoscope started with `argument` in `dir`, where no sound server is.
bool StartWithoutServer(ShippedProgram& duoscope, const QTemporaryDir& dir,
                        const QString& argument) {
    duoscope.setWorkingDirectory(dir.path());
    duoscope.setEnvironment(QStringLiteral("PULSE_SERVER"),
                            QStringLiteral("unix:") + dir.path() + QStringLiteral("/none"));
    return duoscope.start({argument});
}

TEST(ShippedDuoscope, LoopbackShowsTheGeneratorOnTheRightReadoutWithNoServer) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ShippedProgram duoscope(QStringLiteral("duoscope"));
    ASSERT_TRUE(StartWithoutServer(duoscope, dir, QStringLiteral("--loopback")));
    EXPECT_TRUE(duoscope.waitForView([](const ShippedProgram::View& v) {
        return ShowsGeneratorLevel(v.texts["Edit1"]);
    })) << "Edit1: "
        << duoscope.view().texts["Edit1"].toStdString();

    duoscope.command("close");
    ASSERT_TRUE(duoscope.waitForFinished());
    EXPECT_EQ(duoscope.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(duoscope.process().exitCode(), 0);
}

// The lesson's first picture: the RC low-pass at its corner. With generator
// 1 at 482 Hz, 1/(2πRC), the left readout shows 0.707 of the right one,
// within the readouts' whole millivolts.
TEST(ShippedDuoscope, LoopbackRcLowPassAtItsCorner) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ShippedProgram duoscope(QStringLiteral("duoscope"));
    ASSERT_TRUE(
        StartWithoutServer(duoscope, dir, QStringLiteral("--loopback=rc-lowpass,R=1k,C=330n")));
    ASSERT_TRUE(duoscope.waitForView([](const ShippedProgram::View& v) { return v.hasWindow; }));
    duoscope.command("type Edit14 482");
    ASSERT_TRUE(duoscope.waitForView(
        [](const ShippedProgram::View& v) { return v.texts["Edit14"] == QLatin1String("482"); }));
    duoscope.command("dblclick Edit14");
    // R reads 9000 / 2 × 0.066424 = 298.9 mV; L 0.7073 × 9000 / 2 × 0.066465 = 211.6 mV.
    const auto millivolts = [](const QString& text) {
        return text.endsWith(QLatin1String("mV")) ? text.chopped(2).trimmed().toDouble() : 0.0;
    };
    EXPECT_TRUE(duoscope.waitForView([&](const ShippedProgram::View& v) {
        const double r = millivolts(v.texts["Edit1"]), l = millivolts(v.texts["Edit4"]);
        return r >= 298 && r <= 300 && l >= 211 && l <= 212;
    })) << duoscope.view().texts["Edit1"].toStdString()
        << " " << duoscope.view().texts["Edit4"].toStdString();

    duoscope.command("close");
    ASSERT_TRUE(duoscope.waitForFinished());
    EXPECT_EQ(duoscope.process().exitCode(), 0);
}

// The command line is read before the application exists: the help and a
// refused circuit need no display, and a refusal ends with exit code 2 and
// says why on standard error. The display here is an X server that is not
// there, which a window could not open on.
TEST(ShippedDuoscope, LoopbackValuesAreCheckedWithoutADisplay) {
    const struct {
        const char* arg;
        int exitCode;
        const char* out; // in standard output
        const char* err; // in standard error
    } cases[] = {
        {"--help", 0, "rlc-c         sériový RLC obvod, napětí na C", ""},
        {"--loopback=rc-lowpass,R=0", 2, "", "duoscope: R '0' must be positive\n"},
        {"--loopback=rc-lowpass,C=abc", 2, "", "duoscope: C 'abc' is not a value"},
        {"--loopback=rlc-c,L=1e9", 2, "", "duoscope: L '1e9' lies outside 1 µH to 100 H\n"},
        {"--loopback=rc-lowpass,L=1m", 2, "", "duoscope: this circuit has no L\n"},
        {"--loopback=lc", 2, "", "duoscope: unknown circuit 'lc'"},
        {"--loopback=wire,noise=-1", 2, "", "duoscope: noise '-1' is negative\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arg);
        QProcess duoscope;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":97531"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/duoscope"));
        duoscope.setProcessEnvironment(env);
        duoscope.start(QStringLiteral(SOUNDLAB_BIN_DIR "/scope/duoscope"),
                       {QString::fromUtf8(c.arg)});
        ASSERT_TRUE(duoscope.waitForFinished(30000));
        EXPECT_EQ(duoscope.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(duoscope.exitCode(), c.exitCode);
        const std::string out = duoscope.readAllStandardOutput().toStdString();
        const std::string err = duoscope.readAllStandardError().toStdString();
        EXPECT_NE(out.find(c.out), std::string::npos) << out;
        EXPECT_NE(err.find(c.err), std::string::npos) << err;
        if (c.exitCode == 2) {
            EXPECT_TRUE(out.empty()) << out;
        }
    }
}

// A classroom's calibration file holds from the start: R's 50 µV a count
// read generator 1's 9000 counts as 9000 ÷ √2 × 50 µV = 318.2 mV, and its box
// shows 9000 × 60 µV = 540 mV. A file that is no calibration ends the
// program before any window, with its reason.
TEST(ShippedDuoscope, ACalibrationFileHoldsFromTheStart) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile good(dir.filePath(QStringLiteral("trida.txt")));
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    good.write("duoscope-calibration = 1\noutput = 6e-05\nleft = 4e-05\nright = 5e-05\n");
    good.close();
    ShippedProgram duoscope(QStringLiteral("duoscope"));
    duoscope.setWorkingDirectory(dir.path());
    duoscope.setEnvironment(QStringLiteral("PULSE_SERVER"),
                            QStringLiteral("unix:") + dir.path() + QStringLiteral("/none"));
    ASSERT_TRUE(duoscope.start(
        {QStringLiteral("--loopback"), QStringLiteral("--calibration"), good.fileName()}));
    EXPECT_TRUE(duoscope.waitForView([](const ShippedProgram::View& v) {
        return (v.texts["Edit1"] == QLatin1String(" 318mV") ||
                v.texts["Edit1"] == QLatin1String(" 317mV") ||
                v.texts["Edit1"] == QLatin1String(" 319mV")) &&
               v.texts["Edit13"] == QLatin1String("540");
    })) << duoscope.view().texts["Edit1"].toStdString()
        << " " << duoscope.view().texts["Edit13"].toStdString();
    duoscope.command("close");
    ASSERT_TRUE(duoscope.waitForFinished());
    EXPECT_EQ(duoscope.process().exitCode(), 0);

    QProcess refused;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":97531"));
    refused.setProcessEnvironment(env);
    refused.start(ShippedProgram::path(QStringLiteral("duoscope")),
                  {QStringLiteral("--calibration=") + dir.path()});
    ASSERT_TRUE(refused.waitForFinished(30000));
    EXPECT_EQ(refused.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(refused.exitCode(), 2);
    EXPECT_EQ(refused.readAllStandardError().toStdString(),
              "duoscope: --calibration " + dir.path().toStdString() +
                  ": soubor nelze přečíst: je to složka\n");
}

TEST_F(ShippedProgramServerTest, SignalsPutBackTheLevelsFoundAtStart) {
    for (const char* name : kPrograms) {
        for (int sig : {SIGTERM, SIGINT}) {
            SCOPED_TRACE(::testing::Message() << name << " signal " << sig);
            ShippedProgram program{QString::fromLatin1(name)};
            ASSERT_TRUE(Started(program, QString::fromLatin1(name)));

            program.signal(sig);
            ASSERT_TRUE(program.waitForFinished());
            EXPECT_EQ(program.process().exitStatus(), QProcess::CrashExit);
            EXPECT_EQ(program.process().exitCode(), sig);
            EXPECT_EQ(TakeSnapshot(), found_);
        }
    }
}

TEST_F(ShippedProgramServerTest, ClosingTheWindowEndsWithZeroAndPutsBackTheLevels) {
    for (const char* name : kPrograms) {
        SCOPED_TRACE(name);
        ShippedProgram program{QString::fromLatin1(name)};
        ASSERT_TRUE(Started(program, QString::fromLatin1(name)));

        program.command("close");
        ASSERT_TRUE(program.waitForFinished());
        EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.process().exitCode(), 0);
        EXPECT_EQ(TakeSnapshot(), found_);
    }
}

// Each program sets the wave-out level alone: every source, which the
// oscilloscope and every other program record from, stays as it was.
TEST_F(ShippedProgramServerTest, EachProgramSetsOnlyTheWaveOutLevel) {
    for (const char* name : kPrograms) {
        SCOPED_TRACE(name);
        ShippedProgram program{QString::fromLatin1(name)};
        ASSERT_TRUE(Started(program, QString::fromLatin1(name)));
        Snapshot expected = found_;
        expected[kWaveOut].volume = WaveOutOf(QString::fromLatin1(name));
        EXPECT_EQ(TakeSnapshot(), expected);
        program.command("close");
        EXPECT_TRUE(program.waitForFinished());
    }
}

// Programs started one after another and ended in another order, closed
// ("-"), by SIGHUP ("~") or killed ("!"): while some run, the level is the
// one of the program started last among them, and after the last one the
// level found before the first.
TEST_F(ShippedProgramServerTest, AnyOrderOfEndingLeavesTheLevelsAsFound) {
    const struct {
        std::vector<const char*> programs;
        const char* ends;       // indices into programs, each with how it ends
        std::vector<int> shown; // after each end: the program whose level shows, -1 as found
    } cases[] = {
        {{"ovtone30", "duoscope"}, "0- 1-", {1, -1}},
        {{"ovtone30", "duoscope"}, "1- 0-", {0, -1}},
        {{"ovtone30", "ovtone30"}, "0- 1~", {1, -1}},
        {{"ovtone4", "duoscope", "ovtone30"}, "2! 0- 1-", {2, 1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ends);
        std::vector<std::unique_ptr<ShippedProgram>> programs;
        for (const char* name : c.programs) {
            programs.push_back(std::make_unique<ShippedProgram>(QString::fromLatin1(name)));
            ShippedProgram& program = *programs.back();
            ASSERT_TRUE(Started(program, QString::fromLatin1(name)));
            ASSERT_TRUE(WaitForSavers(static_cast<int>(programs.size())));
        }
        std::istringstream ends(c.ends);
        std::size_t step = 0;
        for (std::string end; ends >> end; ++step) {
            ShippedProgram& program = *programs.at(static_cast<std::size_t>(end[0] - '0'));
            if (end[1] == '-')
                program.command("close");
            else
                program.signal(end[1] == '~' ? SIGHUP : SIGKILL);
            ASSERT_TRUE(program.waitForFinished());
            const int shows = c.shown.at(step);
            Snapshot expected = found_;
            if (shows >= 0)
                expected[kWaveOut].volume = WaveOutOf(QString::fromLatin1(c.programs.at(shows)));
            EXPECT_EQ(TakeSnapshot(), expected) << "after " << end;
        }
    }
}

// With the loopback nothing reaches the sound card, and no level changes.
TEST_F(ShippedProgramServerTest, DuoscopeLoopbackChangesNoLevel) {
    ShippedProgram duoscope(QStringLiteral("duoscope"));
    duoscope.setWorkingDirectory(dir_.path());
    ASSERT_TRUE(duoscope.start({QStringLiteral("--loopback")}));
    ASSERT_TRUE(duoscope.waitForView(
        [](const ShippedProgram::View& v) { return ShowsGeneratorLevel(v.texts["Edit1"]); }));
    EXPECT_EQ(TakeSnapshot(), found_);
    duoscope.command("close");
    ASSERT_TRUE(duoscope.waitForFinished());
    EXPECT_EQ(TakeSnapshot(), found_);
}

// An X server of the test's own, with a window manager that activates the
// windows as a desktop's does.
class XServer {
public:
    ~XServer() {
        for (QProcess* p : {&wm_, &xvfb_}) {
            p->kill();
            p->waitForFinished(10000);
        }
    }

    bool start() {
        xvfb_.start(QStringLiteral("Xvfb"),
                    {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
        QByteArray number;
        while (!number.contains('\n') && xvfb_.waitForReadyRead(30000))
            number += xvfb_.readAllStandardOutput();
        if (!number.contains('\n'))
            return false;
        display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        wm_.setProcessEnvironment(env);
        wm_.setStandardOutputFile(QProcess::nullDevice());
        wm_.setStandardErrorFile(QProcess::nullDevice());
        wm_.start(QStringLiteral("openbox"), {"--sm-disable"});
        // The manager has taken over once it names itself on the root window.
        const char* check = "import sys\n"
                            "from Xlib import display\n"
                            "d = display.Display(sys.argv[1])\n"
                            "wm = d.intern_atom('_NET_SUPPORTING_WM_CHECK')\n"
                            "sys.exit(0 if d.screen().root.get_full_property(wm, 0) else 1)\n";
        return wm_.waitForStarted(10000) &&
               QTest::qWaitFor(
                   [&] {
                       return QProcess::execute(QStringLiteral("/usr/bin/python3"),
                                                {"-c", check, display_}) == 0;
                   },
                   30000);
    }
    const QString& display() const { return display_; }
    // The connection of every program breaks.
    bool kill() {
        xvfb_.kill();
        return xvfb_.waitForFinished(30000);
    }

private:
    QProcess xvfb_;
    QProcess wm_;
    QString display_;
};

// A logout breaks the connection to the display: Qt ends the program with
// "The X11 connection broke", and the level goes back as on SIGHUP.
TEST_F(ShippedProgramServerTest, ALostDisplayPutsBackTheLevels) {
    for (const char* name : kPrograms) {
        SCOPED_TRACE(name);
        XServer x;
        ASSERT_TRUE(x.start());
        ShippedProgram program{QString::fromLatin1(name)};
        program.setEnvironment(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setEnvironment(QStringLiteral("DISPLAY"), x.display());
        // libxkbcommon-x11 hands strndup() a name without a terminating
        // zero, which AddressSanitizer's strict string checks call an
        // overflow.
        const QString asan = qEnvironmentVariable("ASAN_OPTIONS");
        if (!asan.isEmpty())
            program.setEnvironment(QStringLiteral("ASAN_OPTIONS"),
                                   asan + QStringLiteral(":strict_string_checks=0"));
        program.process().setProcessChannelMode(QProcess::SeparateChannels);
        ASSERT_TRUE(Started(program, QString::fromLatin1(name)));

        ASSERT_TRUE(x.kill());
        ASSERT_TRUE(program.waitForFinished());
        EXPECT_TRUE(program.process().readAllStandardError().contains("The X11 connection broke"));
        EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.process().exitCode(), 1);
        EXPECT_EQ(TakeSnapshot(), found_);
    }
}

// The whole screen, frame included.
TEST_F(ShippedProgramServerTest, Ovtone30ShowsItsWindowMaximised) {
    ShippedProgram ovtone30(QStringLiteral("ovtone30"));
    ovtone30.setWorkingDirectory(dir_.path());
    ASSERT_TRUE(ovtone30.start());
    EXPECT_TRUE(ovtone30.waitForView([](const ShippedProgram::View& v) {
        return v.hasWindow && v.maximized && v.geometry == QStringLiteral("0,0,") + v.screen;
    })) << "geometry "
        << ovtone30.view().geometry.toStdString() << " on a screen of "
        << ovtone30.view().screen.toStdString();
}

// Each program's sound names it to the desktop's volume control: the ID and
// the icon of its menu entry (a synthesizer sounds after a left click on its
// picture).
TEST_F(ShippedProgramServerTest, EachProgramsSoundCarriesItsMenuEntrysIdAndIcon) {
    for (const char* name : kPrograms) {
        SCOPED_TRACE(name);
        ShippedProgram program{QString::fromLatin1(name)};
        ASSERT_TRUE(Started(program, QString::fromLatin1(name)));
        if (std::string(name) != "duoscope")
            program.command("click 400 150");
        std::map<std::string, std::string> stream;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return !(stream = PactlStreamOf("sink-inputs", program.process().processId()))
                            .empty();
            },
            20000));
        const std::string id = SOUNDLAB_APP_ID_PREFIX "." + std::string(name);
        EXPECT_EQ(stream["application.id"], id);
        EXPECT_EQ(stream["application.icon_name"], id);
        program.command("close");
        EXPECT_TRUE(program.waitForFinished());
    }
}

// "Vzor.wav" cannot be written: a folder where a directory has its name,
// and /proc, which nobody may write to.
TEST_F(ShippedProgramServerTest, Ovtone30InAReadOnlyFolderEndsWithOneAfterTheBox) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("Vzor.wav")));
    for (const QString& cwd : {dir_.path(), QStringLiteral("/proc")}) {
        SCOPED_TRACE(cwd.toStdString());
        ShippedProgram ovtone30(QStringLiteral("ovtone30"));
        ovtone30.setWorkingDirectory(cwd);
        ASSERT_TRUE(ovtone30.start());
        ASSERT_TRUE(WaitForLevelsSet(ovtone30, QStringLiteral("ovtone30")));
        // A left click on the black area starts the tone.
        ovtone30.command("click 400 150");
        ASSERT_TRUE(ovtone30.waitForView([](const ShippedProgram::View& v) {
            return v.boxes.contains(QStringLiteral("WaveErr_OpenFile"));
        }));

        ovtone30.command("accept");
        ASSERT_TRUE(ovtone30.waitForFinished());
        EXPECT_EQ(ovtone30.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(ovtone30.process().exitCode(), 1);
        EXPECT_EQ(TakeSnapshot(), found_);
    }
}

} // namespace
