// The built programs themselves, started as child processes: what their
// windows show, how they end, and the mixer levels on the tests' sound
// server before and after (read with pactl).
#include "ShippedProgram.h"
#include "MixerSnapshot.h"
#include "MonitorRecorder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

// The right readout for generator 1's start signal (amplitude 9000) on the
// loopback: a sine of amplitude A reads A / 2 times the right factor
// 0.066424 mV, 298.9 mV; where the burst cuts the 100 Hz wave moves it by
// less than a millivolt.
bool ShowsGeneratorLevel(const QString& text) {
    return text == QLatin1String(" 298mV") || text == QLatin1String(" 299mV") ||
           text == QLatin1String(" 300mV");
}

TEST(ShippedDuoscope, LoopbackShowsTheGeneratorOnTheRightReadoutWithNoServer) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ShippedProgram duoscope(QStringLiteral("duoscope"));
    duoscope.setWorkingDirectory(dir.path());
    duoscope.setEnvironment(QStringLiteral("PULSE_SERVER"),
                            QStringLiteral("unix:") + dir.path() + QStringLiteral("/none"));
    ASSERT_TRUE(duoscope.start({QStringLiteral("--loopback")}));
    EXPECT_TRUE(duoscope.waitForView([](const ShippedProgram::View& v) {
        return ShowsGeneratorLevel(v.texts["Edit1"]);
    })) << "Edit1: "
        << duoscope.view().texts["Edit1"].toStdString();

    duoscope.command("close");
    ASSERT_TRUE(duoscope.waitForFinished());
    EXPECT_EQ(duoscope.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(duoscope.process().exitCode(), 0);
}

// Every device the programs touch starts at a level of its own, none of
// which the programs set themselves, and the originals come back after.
class ShippedProgramServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SOUNDLAB_NEED_SOUND_SERVER();
        ASSERT_TRUE(dir_.isValid());
        original_ = TakeSnapshot();
        for (const char* key : {kWaveOut, kAux[0], kAux[1], kAux[2], kAux[3], kAux[4]})
            ASSERT_TRUE(original_.count(key)) << key << " is missing on this server";
        SetRaw(kWaveOut, {40000, 50000});
        SetRaw(kAux[0], {30001, 31001});
        SetRaw(kAux[1], {1000, 2000});
        SetRaw(kAux[2], {12345});
        SetRaw(kAux[3], {45000, 46000});
        SetRaw(kAux[4], {20000, 21000});
        found_ = TakeSnapshot();
    }

    void TearDown() override {
        for (const auto& [key, device] : original_)
            SetRaw(key, device.volume);
    }

    // Waits until the program has set its levels: duoscope the wave-out to
    // full left and silent right, a synthesizer auxiliary 1-4 to silence
    // and auxiliary 5 to full right.
    bool WaitForLevelsSet(ShippedProgram& program, const QString& name) {
        const bool scope = name == QLatin1String("duoscope");
        const bool set = QTest::qWaitFor(
            [&] {
                const Snapshot now = TakeSnapshot();
                if (program.process().state() == QProcess::NotRunning || now.empty())
                    return true;
                if (scope)
                    return now.at(kWaveOut).volume == Volumes{65536, 0};
                return now.at(kAux[0]).volume == Volumes{0, 0} &&
                       now.at(kAux[3]).volume == Volumes{0, 0} &&
                       now.at(kAux[4]).volume.at(1) == 65536;
            },
            60000);
        return set && program.process().state() != QProcess::NotRunning;
    }

    QTemporaryDir dir_;
    Snapshot original_;
    Snapshot found_;
};

const char* const kPrograms[] = {"duoscope", "ovtone30", "ovtone4"};

TEST_F(ShippedProgramServerTest, SignalsPutBackTheLevelsFoundAtStart) {
    for (const char* name : kPrograms) {
        for (int sig : {SIGTERM, SIGINT}) {
            SCOPED_TRACE(::testing::Message() << name << " signal " << sig);
            ShippedProgram program{QString::fromLatin1(name)};
            program.setWorkingDirectory(dir_.path());
            ASSERT_TRUE(program.start());
            ASSERT_TRUE(WaitForLevelsSet(program, QString::fromLatin1(name)));
            // duoscope sets its levels while the window is built, before
            // main() installs the signal handling; once the window shows
            // both are in place.
            ASSERT_TRUE(
                program.waitForView([](const ShippedProgram::View& v) { return v.hasWindow; }));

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
        program.setWorkingDirectory(dir_.path());
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(WaitForLevelsSet(program, QString::fromLatin1(name)));
        ASSERT_TRUE(program.waitForView([](const ShippedProgram::View& v) { return v.hasWindow; }));

        program.command("close");
        ASSERT_TRUE(program.waitForFinished());
        EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.process().exitCode(), 0);
        EXPECT_EQ(TakeSnapshot(), found_);
    }
}

// duoscope raises the wave-out level and leaves every auxiliary device as
// it found it.
TEST_F(ShippedProgramServerTest, DuoscopeSetsOnlyTheWaveOutLevel) {
    ShippedProgram duoscope(QStringLiteral("duoscope"));
    duoscope.setWorkingDirectory(dir_.path());
    ASSERT_TRUE(duoscope.start());
    ASSERT_TRUE(WaitForLevelsSet(duoscope, QStringLiteral("duoscope")));
    Snapshot expected = found_;
    expected[kWaveOut].volume = {65536, 0};
    EXPECT_EQ(TakeSnapshot(), expected);
    duoscope.command("close");
    EXPECT_TRUE(duoscope.waitForFinished());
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
