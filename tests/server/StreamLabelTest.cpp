// What the sound server, and so the desktop's volume control, shows of each
// stream of the programs: read back with pactl from the running server.
#include "MonitorRecorder.h"
#include "Pactl.h"
#include "PulseBurstRecorder.h"
#include "PulseRingPlayer.h"
#include "PulseTonePlayer.h"
#include "ToneFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Our stream of `kind` once the server lists it.
std::map<std::string, std::string> OurStream(const char* kind) {
    // Stays empty if no stream turns up within 20 seconds; the wait's own result is dropped, and
    // ExpectLabel reports the empty map.
    std::map<std::string, std::string> found;
    (void)QTest::qWaitFor(
        [&] {
            // Asked again on each round of the wait, since a stream may be listed only some time
            // after its start; the process id singles out this program's.
            found = PactlStreamOf(kind, QCoreApplication::applicationPid());
            return !found.empty();
        },
        20000);
    return found;
}

struct Expected {
    const char* name;
    const char* role;
};

// Taken by value because operator[] adds an empty string for a missing key, so an absent property
// fails as a mismatch. The ASSERT leaves only this function; the calling test goes on.
void ExpectLabel(std::map<std::string, std::string> props, const Expected& e) {
    ASSERT_FALSE(props.empty()) << "the server lists no stream of ours";
    EXPECT_EQ(props["media.name"], e.name);
    EXPECT_EQ(props["media.role"], e.role);
    EXPECT_EQ(props["application.id"], "cz.test.duoscope");
    EXPECT_EQ(props["application.icon_name"], "cz.test.duoscope");
}

class StreamLabels : public ::testing::Test {
protected:
    void SetUp() override {
        SOUNDLAB_NEED_SOUND_SERVER();
        // Set before the test body opens a stream; ExpectLabel looks for this same string as id
        // and icon name.
        QGuiApplication::setDesktopFileName(QStringLiteral("cz.test.duoscope"));
    }
    // The name is process-wide and would otherwise carry over into later tests.
    void TearDown() override { QGuiApplication::setDesktopFileName(QString()); }
};

} // namespace

TEST_F(StreamLabels, TheGeneratorAndTheScopesInputCarryTheProgramsIdAndACzechName) {
    PulseRingPlayer player;
    player.setOnFillBuffer([](std::int16_t* buffer, int& size) {
        // The size counts bytes, so 4096 would clear 2048 samples.
        std::fill_n(buffer, size / 2, 0);
        return true;
    });
    ASSERT_TRUE(player.start());
    ExpectLabel(OurStream("sink-inputs"), {"generátor", "test"});

    PulseBurstRecorder recorder;
    recorder.setOnBufferFilled([](const std::int16_t*, int&) { return false; });
    // Retries the start until it first succeeds, for at most 10 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.start(); }, 10000));
    ExpectLabel(OurStream("source-outputs"), {"vstup osciloskopu", "test"});
}

TEST_F(StreamLabels, ASynthesizersToneCarriesTheProgramsIdAndACzechName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ToneSamples samples{};
    samples[1] = 1000;
    const auto bytes = BuildToneFile(22, samples);
    QFile file(dir.filePath(QString::fromLatin1(kToneFileName)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
              static_cast<qint64>(bytes.size()));
    // Closing flushes QFile's buffer, so the player finds the whole file on disk.
    file.close();

    PulseTonePlayer player;
    ASSERT_TRUE(player.playLooped(file.fileName().toLocal8Bit().constData()));
    ExpectLabel(OurStream("sink-inputs"), {"tón", "music"});
    player.stop();
}
