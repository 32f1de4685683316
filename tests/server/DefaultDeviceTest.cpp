// The programs when the server's default output and input change, as when
// a user picks a USB headset: a second null sink "second" joins the test
// server of scripts/sound-server.sh and becomes the default.
#include "LiveScope.h"
#include "MonitorLevel.h"
#include "MonitorRecorder.h"
#include "Pactl.h"
#include "PulseBurstRecorder.h"
#include "PulseRingPlayer.h"
#include "PulseTonePlayer.h"
#include "TForm1.h"
#include "ToneFile.h"
#include "UnitGain.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace {

// Generous: the server moves streams at once, the programs within 2 s.
constexpr int kFollowMs = 10000;

class DefaultDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SOUNDLAB_NEED_SOUND_SERVER();
        QByteArray index;
        ASSERT_TRUE(Pactl({"load-module", "module-null-sink", "sink_name=second", "rate=44100",
                           "channels=2", "sink_properties=device.description=second"},
                          &index));
        module_ = QString::fromLatin1(index.trimmed());
        // Full levels, whatever an earlier test left: the scope's readouts
        // must pass 8000 on the cable's input.
        ASSERT_TRUE(SetUnitGain({kCable, {"sink", "second"}, kCableIn}));
        for (const QStringList& args :
             {QStringList{"set-default-sink", "cable"}, {"set-default-source", "cable_in"}})
            ASSERT_TRUE(Pactl(args)) << args.join(' ').toStdString();
    }
    void TearDown() override {
        Pactl({"set-default-sink", "cable"});
        Pactl({"set-default-source", "cable_in"});
        if (!module_.isEmpty()) {
            EXPECT_TRUE(Pactl({"unload-module", module_}));
        }
    }

    QString module_;
};

} // namespace

TEST_F(DefaultDeviceTest, NextToneSoundsOnTheNewDefaultOutput) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ToneSamples sine{};
    for (std::size_t i = 0; i < sine.size(); ++i)
        sine[i] = static_cast<std::int16_t>(std::lround(12000 * std::sin(2 * M_PI * i / 100.0)));
    const std::string path = dir.filePath("Vzor.wav").toStdString();
    const auto bytes = BuildToneFile(22, sine);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));

    PulseTonePlayer player;
    const struct {
        const char* sink;
        const char* heard;
        const char* silent;
    } cases[] = {{"cable", "cable.monitor", "second.monitor"},
                 {"second", "second.monitor", "cable.monitor"},
                 {"cable", "cable.monitor", "second.monitor"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sink);
        ASSERT_TRUE(Pactl({"set-default-sink", c.sink}));
        ASSERT_TRUE(player.stop());
        ASSERT_TRUE(player.playLooped(path.c_str()));
        EXPECT_TRUE(HeardWithin(kFollowMs, 10000, c.heard));
        EXPECT_EQ(LoudestOnMonitor(0.3, c.silent), 0);
    }
    EXPECT_TRUE(player.stop());
}

// duoscope's generator moves to the new default output while it plays, and
// the next bursts come from the new default input: "second" at full level
// on both channels, where "cable" has its second channel silenced.
TEST_F(DefaultDeviceTest, ScopeFollowsTheDefaultOutputAndInput) {
    LiveScope scope;
    ASSERT_TRUE(scope.shown());
    duoscope::TForm1& form = scope.form;
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.state().RightPeak > 8000; }, kFollowMs));
    EXPECT_LT(form.state().LeftPeak, 100);

    ASSERT_TRUE(Pactl({"set-default-sink", "second"}));
    EXPECT_TRUE(HeardWithin(kFollowMs, 8000, "second.monitor"));
    EXPECT_EQ(LoudestOnMonitor(0.3, "cable.monitor"), 0);

    ASSERT_TRUE(Pactl({"set-default-source", "second.monitor"}));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return form.state().LeftPeak > 8000 && form.state().RightPeak > 8000; }, kFollowMs))
        << form.state().LeftPeak << " " << form.state().RightPeak;
    form.close();
}

// The generator's and the input's streams name the devices they run on,
// the names a card's calibration is kept under, and follow a new default.
TEST_F(DefaultDeviceTest, TheScopesStreamsNameTheirDevicesAndFollowTheDefaults) {
    PulseRingPlayer player;
    player.setOnFillBuffer([](std::int16_t* buffer, int& size) {
        std::fill_n(buffer, size / 2, 0);
        return true;
    });
    PulseBurstRecorder recorder;
    int named = 0;
    player.setOnDeviceNamed([&] { ++named; });
    recorder.setOnDeviceNamed([&] { ++named; });
    ASSERT_TRUE(player.start());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return player.deviceName() == "cable" && recorder.deviceName() == "cable_in"; },
        kFollowMs))
        << player.deviceName() << " " << recorder.deviceName();
    EXPECT_EQ(named, 2);

    ASSERT_TRUE(Pactl({"set-default-sink", "second"}));
    ASSERT_TRUE(Pactl({"set-default-source", "second.monitor"}));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return player.deviceName() == "second" && recorder.deviceName() == "second.monitor";
        },
        kFollowMs))
        << player.deviceName() << " " << recorder.deviceName();
    EXPECT_EQ(named, 4);
}
