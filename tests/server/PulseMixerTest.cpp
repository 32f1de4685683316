// The mixer against a real sound server: the devices of scripts/sound-server.sh
// (sink "cable" as the default output, sources "cable_in" and aux2 to aux5,
// aux3 mono). Volumes are checked through pactl, not through the mixer.
#include "PulseMixer.h"
#include "MixerGuard.h"
#include "MixerSnapshot.h"
#include "MonitorRecorder.h"
#include "Pactl.h"
#include "VolumeWord.h"

#include <QByteArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

std::uint32_t WordOf(const Volumes& volume) {
    return MakeVolumeWord(PulseMixer::FromPulseVolume(volume.at(0)),
                          volume.size() > 1 ? PulseMixer::FromPulseVolume(volume.at(1)) : 0);
}

Volumes Raw(std::uint32_t word) {
    return {PulseMixer::ToPulseVolume(LeftLevel(word)),
            PulseMixer::ToPulseVolume(RightLevel(word))};
}

class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

TEST(PulseMixerLevels, EveryLevelComesBackUnchanged) {
    for (std::uint32_t level = 0; level <= 0xFFFF; ++level) {
        const auto back = PulseMixer::FromPulseVolume(
            PulseMixer::ToPulseVolume(static_cast<std::uint16_t>(level)));
        ASSERT_EQ(back, level);
    }
    const struct {
        std::uint16_t level;
        std::uint32_t volume;
    } cases[] = {{0, 0}, {1, 1}, {0x7FFF, 0x7FFF}, {0x8000, 0x8001}, {0xFFFF, 0x10000}};
    for (const auto& c : cases)
        EXPECT_EQ(PulseMixer::ToPulseVolume(c.level), c.volume) << c.level;
    // Above 100 % there is no word; the loudest one stands for it.
    EXPECT_EQ(PulseMixer::FromPulseVolume(0x10000), 0xFFFF);
    EXPECT_EQ(PulseMixer::FromPulseVolume(0x30000), 0xFFFF);
}

class PulseMixerServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Pactl({"info"})) {
            if (SoundServerRequired())
                FAIL() << "no sound server answers";
            GTEST_SKIP() << "no sound server";
        }
        original_ = TakeSnapshot();
        for (const char* key :
             {kWaveOut, "source cable.monitor", kAux[0], kAux[1], kAux[2], kAux[3], kAux[4]})
            ASSERT_TRUE(original_.count(key)) << key << " is missing on this server";
        // Distinct levels on every device, so a word written to the wrong
        // device or a restore from the wrong word shows.
        // 50 % and anything above 100 % have no word of their own: the
        // restore must still put them back exactly.
        SetRaw(kWaveOut, {32768, 70000});
        SetRaw("source cable.monitor", {60001, 60002});
        SetRaw(kAux[0], {30001, 65536});
        SetRaw(kAux[1], {1, 65535});
        SetRaw(kAux[2], {12345});
        SetRaw(kAux[3], {65536, 0});
        SetRaw(kAux[4], {98304, 32768});
        found_ = TakeSnapshot();
    }

    void TearDown() override {
        for (const auto& [key, device] : original_)
            SetRaw(key, device.volume);
    }

    const Volumes& Found(const char* key) { return found_.at(key).volume; }

    Snapshot original_;
    Snapshot found_;
};

TEST_F(PulseMixerServerTest, RestoreLeavesEveryDeviceAsFound) {
    const struct {
        const char* what;
        std::function<void(MixerGuard&)> set;
        Volumes waveOut;
    } cases[] = {
        {"synthesizer",
         [](MixerGuard& g) {
             g.SynthesizerMute();
             g.SetWaveOut(VolumeWord(3));
         },
         Raw(VolumeWord(3))},
        {"oscilloscope",
         [](MixerGuard& g) { g.SetWaveOut(MakeVolumeWord(0xFFFF, 0)); },
         {65536, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PulseMixer mixer;
        MixerGuard guard(mixer);
        guard.Save();
        EXPECT_EQ(guard.SavedWaveOutVolume(), WordOf(Found(kWaveOut)));
        // The auxiliary devices are none: nothing is read from them.
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(guard.SavedAuxVolume()[n - 1], 0u) << "aux " << n;

        c.set(guard);
        Snapshot expected = found_;
        expected[kWaveOut].volume = c.waveOut;
        EXPECT_EQ(TakeSnapshot(), expected);

        guard.Restore();
        EXPECT_EQ(TakeSnapshot(), found_);
    }
}

TEST_F(PulseMixerServerTest, WordsComeBackAsWritten) {
    std::vector<std::uint16_t> levels = {0, 1, 2, 0x7FFF, 0x8000, 0x8001, 0xEFFF, 0xFFFE, 0xFFFF};
    for (std::uint32_t level = 3; level < 0xFFFF; level += 2113)
        levels.push_back(static_cast<std::uint16_t>(level));
    PulseMixer mixer;
    for (auto level : levels) {
        const std::uint32_t word = MakeVolumeWord(level, static_cast<std::uint16_t>(~level));
        mixer.setWaveOutVolume(word);
        std::uint32_t waveOut = 0;
        mixer.getWaveOutVolume(waveOut);
        EXPECT_EQ(waveOut, word) << std::hex << word;
    }
    mixer.setWaveOutVolume(MakeVolumeWord(0x8000, 0xFFFF));
    EXPECT_EQ(TakeSnapshot().at(kWaveOut).volume, (Volumes{0x8001, 0x10000}));
}

// Makes `sink` the default output, and waits until the server says so (a
// session manager may take a moment).
bool MakeDefault(const QString& sink) {
    return QTest::qWaitFor(
        [&] {
            QByteArray now;
            return Pactl({"set-default-sink", sink}) && Pactl({"get-default-sink"}, &now) &&
                   now.trimmed() == sink.toUtf8();
        },
        10000);
}

// A mono output, made the default for the test.
TEST_F(PulseMixerServerTest, MonoDeviceUsesTheLowWord) {
    QByteArray module;
    ASSERT_TRUE(
        Pactl({"load-module", "module-null-sink", "sink_name=mono", "channels=1", "rate=44100"},
              &module));
    ASSERT_TRUE(Pactl({"set-sink-volume", "mono", "12345"}));
    ASSERT_TRUE(MakeDefault("mono"));
    {
        PulseMixer mixer;
        std::uint32_t word = 0xFFFFFFFF;
        mixer.getWaveOutVolume(word);
        EXPECT_EQ(word, MakeVolumeWord(PulseMixer::FromPulseVolume(12345), 0));

        mixer.setWaveOutVolume(MakeVolumeWord(0xABCD, 0x1234));
        EXPECT_EQ(TakeSnapshot().at("sink mono").volume,
                  (Volumes{PulseMixer::ToPulseVolume(0xABCD)}));
        mixer.getWaveOutVolume(word);
        EXPECT_EQ(word, MakeVolumeWord(0xABCD, 0));
    }
    EXPECT_TRUE(MakeDefault("cable"));
    EXPECT_TRUE(Pactl({"unload-module", QString::fromLatin1(module.trimmed())}));
}

TEST_F(PulseMixerServerTest, WaveOutIsTheDefaultSinkAndTheAuxiliaryDevicesAreNone) {
    PulseMixer mixer;
    std::uint32_t word = 0;
    mixer.getWaveOutVolume(word);
    EXPECT_EQ(word, WordOf(Found(kWaveOut)));
    for (int n = -1; n <= 6; ++n) {
        word = 0xDEADBEEF;
        mixer.getAuxVolume(n, word);
        mixer.saveAuxVolume(n, word);
        EXPECT_EQ(word, 0xDEADBEEFu) << "aux " << n;
        mixer.setAuxVolume(n, 0x10001000u * static_cast<std::uint32_t>(n + 2));
        mixer.restoreAuxVolume(n, 0);
    }
    EXPECT_EQ(TakeSnapshot(), found_);

    Snapshot expected = found_;
    mixer.setWaveOutVolume(0x11112222);
    expected[kWaveOut].volume = Raw(0x11112222);
    EXPECT_EQ(TakeSnapshot(), expected);
}

// Everything a program does at start and close, with every word preset so
// a read that touches it shows.
void RunWholeSession(PulseMixer& mixer) {
    std::uint32_t word = 0xDEADBEEF;
    mixer.getWaveOutVolume(word);
    EXPECT_EQ(word, 0xDEADBEEFu);
    for (int n = 1; n <= 5; ++n) {
        mixer.getAuxVolume(n, word);
        EXPECT_EQ(word, 0xDEADBEEFu) << "aux " << n;
    }
    MixerGuard guard(mixer);
    guard.Save();
    guard.SynthesizerMute();
    guard.SetWaveOut(VolumeWord(3));
    guard.Restore();
}

TEST_F(PulseMixerServerTest, WithoutAServerNothingChanges) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        ScopedEnv server("PULSE_SERVER", ("unix:" + dir.path() + "/native").toUtf8());
        PulseMixer mixer;
        RunWholeSession(mixer);
    }
    EXPECT_EQ(TakeSnapshot(), found_);
}

// A server that takes the connection and never answers: the first call gives
// up at its deadline, the calls right after it do not knock again.
TEST_F(PulseMixerServerTest, AStuckServerCostsOneTimeout) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray path = (dir.path() + "/native").toUtf8();
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof address.sun_path);
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 16), 0);

    {
        ScopedEnv server("PULSE_SERVER", "unix:" + path);
        PulseMixer mixer;
        RunWholeSession(mixer);
    }

    int connections = 0;
    while (true) {
        const int fd = ::accept(listener, nullptr, nullptr);
        if (fd < 0)
            break;
        ::close(fd);
        ++connections;
    }
    ::close(listener);
    EXPECT_EQ(connections, 1);
    EXPECT_EQ(TakeSnapshot(), found_);
}

// A program in a process of its own (tests/probes/mixer_signal_probe) that
// has saved the levels and set the wave-out word it was given.
class MixerProbe {
public:
    bool start(std::uint32_t word) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(SOUNDLAB_TEST_BINARY_DIR "/mixer_signal_probe", {QString::number(word)});
        if (!process_.waitForStarted(10000))
            return false;
        QByteArray out;
        while (!out.contains("ready\n") && process_.waitForReadyRead(30000))
            out += process_.readAllStandardOutput();
        return out.contains("ready\n");
    }
    // True when it ended by the signal.
    bool end(int sig) {
        ::kill(static_cast<pid_t>(process_.processId()), sig);
        return process_.waitForFinished(30000) && process_.exitStatus() == QProcess::CrashExit &&
               process_.exitCode() == sig;
    }

private:
    QProcess process_;
};

// A program ended by a signal puts the levels back before it goes.
TEST_F(PulseMixerServerTest, SignalPutsTheLevelsBack) {
    Snapshot changed = found_;
    changed[kWaveOut].volume = Raw(VolumeWord(3));

    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(::testing::Message() << "signal " << sig);
        MixerProbe probe;
        ASSERT_TRUE(probe.start(VolumeWord(3)));
        EXPECT_EQ(TakeSnapshot(), changed);
        EXPECT_TRUE(probe.end(sig));
        EXPECT_EQ(TakeSnapshot(), found_);
    }
}

// Programs in processes of their own, ended by SIGTERM ("-") or killed
// ("!"); "a" is "A" started twice. The default sink after each step: "O" as
// found, which no word can tell (50 % and above 100 %), so only the very
// levels read by the first program bring it back.
TEST_F(PulseMixerServerTest, TheLastProgramToEndPutsBackWhatTheFirstFound) {
    const std::map<char, std::uint32_t> words = {{'A', MakeVolumeWord(0x1000, 0x2000)},
                                                 {'B', MakeVolumeWord(0x3000, 0x4000)},
                                                 {'C', MakeVolumeWord(0x5000, 0x6000)}};
    const struct {
        const char* steps;
        const char* shown;
    } cases[] = {
        {"A+ B+ A- B-", "A B B O"}, {"A+ B+ B- A-", "A B A O"},
        {"A+ a+ a- A-", "A A A O"}, {"A+ B+ C+ B! C- A-", "A B C C A O"},
        {"A+ A! B+ B-", "A A B O"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        std::map<char, std::unique_ptr<MixerProbe>> probes;
        std::string shown;
        std::istringstream steps(c.steps);
        for (std::string step; steps >> step;) {
            auto& probe = probes[step[0]];
            if (step[1] == '+') {
                probe = std::make_unique<MixerProbe>();
                ASSERT_TRUE(probe->start(words.at(static_cast<char>(std::toupper(step[0])))));
            } else {
                ASSERT_TRUE(probe->end(step[1] == '-' ? SIGTERM : SIGKILL));
            }
            const Volumes now = TakeSnapshot().at(kWaveOut).volume;
            char name = now == Found(kWaveOut) ? 'O' : '?';
            for (const auto& [n, word] : words)
                if (now == Raw(word))
                    name = n;
            shown += std::string(shown.empty() ? "" : " ") + name;
        }
        EXPECT_EQ(shown, c.shown);
        // Nothing else was touched.
        Snapshot now = TakeSnapshot();
        now[kWaveOut] = found_[kWaveOut];
        EXPECT_EQ(now, found_);
    }
}

} // namespace
