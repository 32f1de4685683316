// The programs while the test server of scripts/sound-server.sh is stopped
// and started again, as a desktop's server is after an update: nothing
// crashes or freezes, and sound, recording and the mixer levels come back by
// themselves.
#include "Canvas.h"
#include "EventLoopWait.h"
#include "FakeMixer.h"
#include "FileCalls.h"
#include "LiveScope.h"
#include "MixerSnapshot.h"
#include "ModalBoxWatcher.h"
#include "MonitorLevel.h"
#include "MonitorRecorder.h"
#include "Pactl.h"
#include "PulseMixer.h"
#include "PulseTonePlayer.h"
#include "SoundServer.h"
#include "Synth30Form.h"
#include "TForm1.h"
#include "Tovtone4.h"
#include "UnitGain.h"
#include "XyWindow.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Volumes = std::vector<std::uint32_t>;

// Generous: the programs try again a few times a second.
constexpr int kComeBackMs = 10000;

// Raw volumes in channel order; kind is "sink" or "source".
Volumes VolumesOf(const QString& kind, const QString& name) {
    QByteArray json;
    if (!Pactl({"-f", "json", "list", kind + "s"}, &json))
        return {};
    for (const auto& entry : QJsonDocument::fromJson(json).array()) {
        const QJsonObject o = entry.toObject();
        if (o["name"].toString() != name)
            continue;
        Volumes v;
        const QJsonObject volume = o["volume"].toObject();
        for (const QString& position : o["channel_map"].toString().split(','))
            v.push_back(
                static_cast<std::uint32_t>(volume[position].toObject()["value"].toInteger()));
        return v;
    }
    return {};
}

// Counts passes of the event loop's timers: a frozen loop counts none.
class Heartbeat {
public:
    Heartbeat() {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { ++beats_; });
        timer_.start();
    }
    int beats() const { return beats_; }

private:
    QTimer timer_;
    int beats_ = 0;
};

class ServerRestartTest : public ::testing::Test {
protected:
    void SetUp() override {
        SOUNDLAB_NEED_SOUND_SERVER();
        if (qEnvironmentVariableIsEmpty("SOUNDLAB_SOUND_SERVER_DIR"))
            GTEST_SKIP() << "not the server of scripts/sound-server.sh";
        ASSERT_TRUE(dir_.isValid());
        oldCwd_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
        before_ = TakeSnapshot();
        ASSERT_TRUE(SetUnitGain({kCable}));
    }
    // The restarted server starts with the script's devices; the levels a
    // test moved, which the server keeps across a restart, go back for the
    // tests after it.
    void TearDown() override {
        if (!SoundServerAvailable()) {
            EXPECT_TRUE(StartSoundServer());
        }
        for (const auto& [key, device] : before_)
            SetRaw(key, device.volume);
        if (!oldCwd_.isEmpty())
            QDir::setCurrent(oldCwd_);
    }

    // Stops the server for two seconds while the event loop runs on.
    void restart(const std::function<void()>& whileDown = {}) {
        Heartbeat heartbeat;
        ASSERT_TRUE(RestartSoundServer(2, whileDown));
        EXPECT_GE(heartbeat.beats(), 10) << "the event loop stood still";
    }

    QTemporaryDir dir_;
    QString oldCwd_;
    Snapshot before_;
};

// ovtone4 on the test server with the devices the program gives it.
struct LiveSynth4 {
    PulseMixer mixer;
    PulseTonePlayer player;
    ovtone4::Tovtone4 window{mixer, player, SystemFileCalls(),
                             [] { ADD_FAILURE() << "fatal exit"; }};

    // Shows the window; false if it never becomes active.
    bool active() {
        window.show();
        return QTest::qWaitForWindowActive(&window);
    }
};

// The right readout's number: "   101Hz" is 101.
int ReadoutNumber(QWidget& form, const char* edit) {
    auto* box = form.findChild<QLineEdit*>(QString::fromLatin1(edit));
    return box ? box->text().trimmed().remove(QStringLiteral("Hz")).toInt() : -1;
}

} // namespace

TEST_F(ServerRestartTest, ScopeComesBackWithSoundReadoutsAndLevels) {
    ASSERT_TRUE(Pactl({"set-sink-volume", "cable", "19661", "39321"}));
    const Volumes found = VolumesOf("sink", "cable");
    ASSERT_EQ(found, (Volumes{19661, 39321}));
    ModalBoxWatcher boxes;
    LiveScope scope;
    ASSERT_TRUE(scope.shown());
    duoscope::TForm1& form = scope.form;
    // The generator (100 Hz, peak 9000) on the sink's first channel, which
    // the start raised to full, comes back as the right channel.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.state().RightPeak > 8000; }, kComeBackMs));

    restart();
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            return VolumesOf("sink", "cable") == Volumes{65536, 0};
        },
        kComeBackMs))
        << "the levels are not set again: " << ::testing::PrintToString(VolumesOf("sink", "cable"));
    // Heard in mono: half the first channel's 9000, the second is silent.
    EXPECT_TRUE(HeardWithin(kComeBackMs, 4000)) << "the generator is not heard again";

    // A new tone after the restart reaches the readout: the half-wave
    // method reads a little low.
    auto* frequency = form.findChild<QScrollBar*>("ScrollBar5");
    ASSERT_TRUE(frequency);
    frequency->setValue(400);
    const bool follows = QTest::qWaitFor(
        [&] {
            const int hz = ReadoutNumber(form, "Edit8");
            return hz >= 340 && hz <= 410;
        },
        kComeBackMs);
    EXPECT_TRUE(follows) << "Edit8: " << ReadoutNumber(form, "Edit8");
    EXPECT_TRUE(boxes.seen().empty()) << boxes.seen().front().text.toStdString();

    form.close();
    EXPECT_EQ(VolumesOf("sink", "cable"), found) << "close restores the levels found at start";
}

// The XY window on the server's cable: the generator on R (the sink's first
// channel), L silent (the start's mixer step), read exactly from buffers
// that follow one another without a break while the window is open; after
// a restart the readings come back from the new bursts alone. The waits run
// the event loop as the program does, so that the output keeps its lead.
TEST_F(ServerRestartTest, XyWindowReadsWithoutABreakAndAfterARestart) {
    ModalBoxWatcher boxes;
    LiveScope scope;
    ASSERT_TRUE(scope.shown());
    duoscope::XyWindow* window = scope.form.xyWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // 9000 counts of peak read 4500 × 0.066424 mV; a splice in the block
    // would throw the exact frequency off by far more than this.
    const auto readsTheGenerator = [window] {
        const duoscope::XyReadings& r = window->readings();
        return window->hasReadings() && r.right.periodic() && std::abs(r.right.hz - 100) < 0.01 &&
               std::abs(r.right.rmsMillivolts / (4500 * 0.066424) - 1) < 0.02 && !r.left.periodic();
    };
    const auto said = [window] {
        return window->texts().frequencies + ", " + window->texts().levels + ": " +
               window->texts().status;
    };
    ASSERT_TRUE(WaitInEventLoop(readsTheGenerator, kComeBackMs)) << said();
    EXPECT_TRUE(window->listening());

    restart();
    EXPECT_TRUE(WaitInEventLoop(readsTheGenerator, kComeBackMs)) << said();
    EXPECT_TRUE(boxes.seen().empty());
    scope.form.close();
}

// The level a synthesizer sets comes back with the server, and the tone that
// was sounding sounds again without a click. The inputs are not the
// program's: the restarted server's own levels stay.
TEST_F(ServerRestartTest, Synth4ToneAndLevelsComeBack) {
    // Distinct levels, so that a restore that mixes devices up shows.
    for (const QStringList& args : {QStringList{"set-sink-volume", "cable", "30001", "40002"},
                                    {"set-source-volume", "cable_in", "12345", "23456"},
                                    {"set-source-volume", "aux5", "34567", "45678"}})
        ASSERT_TRUE(Pactl(args)) << args.join(' ').toStdString();
    const Volumes found = VolumesOf("sink", "cable");
    auto sources = [] {
        return std::map<QString, Volumes>{{"cable_in", VolumesOf("source", "cable_in")},
                                          {"aux5", VolumesOf("source", "aux5")}};
    };
    const std::map<QString, Volumes> sourcesFound = sources();
    ModalBoxWatcher boxes;
    LiveSynth4 synth;
    ovtone4::Tovtone4& window = synth.window;
    ASSERT_TRUE(synth.active());
    auto* start = window.findChild<QPushButton*>("Button1");
    ASSERT_TRUE(start);
    const Volumes cable = VolumesOf("sink", "cable");
    ASSERT_NE(cable, found) << "the window sets its level";
    ASSERT_EQ(sources(), sourcesFound) << "the sources stay";
    QTest::mouseClick(start, Qt::LeftButton);
    ASSERT_TRUE(HeardWithin(kComeBackMs, 1000));

    restart();
    EXPECT_TRUE(QTest::qWaitFor([&] { return VolumesOf("sink", "cable") == cable; }, kComeBackMs))
        << "the levels are not set again";
    EXPECT_TRUE(HeardWithin(kComeBackMs, 1000)) << "the tone does not sound again";
    EXPECT_TRUE(boxes.seen().empty()) << boxes.seen().front().text.toStdString();

    const std::map<QString, Volumes> sourcesAfterRestart = sources();
    window.close();
    EXPECT_EQ(VolumesOf("sink", "cable"), found);
    EXPECT_EQ(sources(), sourcesAfterRestart);
}

// Started while no server runs, a synthesizer saves nothing; it saves when
// the server comes, before it sets its level, and puts back only that.
TEST_F(ServerRestartTest, Synth4StartedWithoutAServerPutsBackOnlyWhatItRead) {
    ASSERT_TRUE(StopSoundServer());
    LiveSynth4 synth;
    ASSERT_TRUE(synth.active());

    // The server comes while the program's event loop stands still, so the
    // levels set now are the ones it finds.
    ASSERT_TRUE(StartSoundServer());
    ASSERT_TRUE(Pactl({"set-sink-volume", "cable", "30001", "40002"}));
    const Volumes found = VolumesOf("sink", "cable");
    // The start level, VolumeWord(4): left 0xC000, right 0xC003.
    const Volumes set = {PulseMixer::ToPulseVolume(0xC000), PulseMixer::ToPulseVolume(0xC003)};
    ASSERT_TRUE(QTest::qWaitFor([&] { return VolumesOf("sink", "cable") == set; }, kComeBackMs))
        << "the level is not set when the server comes: "
        << ::testing::PrintToString(VolumesOf("sink", "cable"));

    // The user moves the line input meanwhile; that stays.
    ASSERT_TRUE(Pactl({"set-source-volume", "cable_in", "29491", "29491"}));
    synth.window.close();
    EXPECT_EQ(VolumesOf("sink", "cable"), found);
    EXPECT_EQ(VolumesOf("source", "cable_in"), (Volumes{29491, 29491}));
}

// A left click while the server is away plays once it is back, and one
// after the restart plays too, with no box either time: the stop before it
// has nothing to fail on.
TEST_F(ServerRestartTest, Synth30PlaysAfterARestart) {
    ModalBoxWatcher boxes;
    FakeMixer mixer; // the levels are the other tests' business
    PulseTonePlayer player;
    ovtone30::TForm1 window(mixer, player, SystemFileCalls(),
                            [] { ADD_FAILURE() << "fatal exit"; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto click = [&](Qt::MouseButton button) {
        QTest::mouseClick(window.canvas(), button, {}, QPoint(700, 100));
    };
    click(Qt::LeftButton);
    ASSERT_TRUE(HeardWithin(kComeBackMs, 1000));
    click(Qt::RightButton);

    restart([&] { click(Qt::LeftButton); });
    EXPECT_TRUE(HeardWithin(kComeBackMs, 1000)) << "the start made in the outage is not heard";
    click(Qt::RightButton);

    restart();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        click(Qt::LeftButton);
        EXPECT_TRUE(HeardWithin(kComeBackMs, 1000)) << "no tone after the restart";
        click(Qt::RightButton);
        EXPECT_TRUE(QTest::qWaitFor([] { return LoudestOnMonitor(0.2) == 0; }, kComeBackMs))
            << "the tone does not stop";
    }
    EXPECT_TRUE(boxes.seen().empty()) << boxes.seen().front().text.toStdString();
    window.close();
}
