// The looped tone player against the test server: what the sink "cable"
// plays is recorded from its monitor and compared with the file's samples.
#include "LoopingSampleDevice.h"
#include "MonitorRecorder.h"
#include "PulseTonePlayer.h"
#include "ToneFile.h"
#include "UnitGain.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using Samples = std::vector<std::int16_t>;

Samples readAll(LoopingSampleDevice& device, const std::vector<qint64>& pieces) {
    QByteArray bytes;
    for (qint64 n : pieces) {
        const QByteArray piece = device.read(n);
        EXPECT_EQ(piece.size(), n);
        bytes += piece;
    }
    Samples s(static_cast<std::size_t>(bytes.size()) / 2);
    std::memcpy(s.data(), bytes.constData(), s.size() * 2);
    return s;
}

} // namespace

TEST(LoopingSampleDevice, FillsEveryReadAndWrapsWithoutASeam) {
    LoopingSampleDevice device;
    EXPECT_TRUE(device.isOpen());
    EXPECT_TRUE(device.isSequential());
    EXPECT_FALSE(device.isWritable());
    const std::int16_t loop[] = {1, -2, 3, -32768, 32767};
    ASSERT_TRUE(device.setSamples(loop));
    EXPECT_GT(device.bytesAvailable(), 0);
    EXPECT_FALSE(device.atEnd());

    Samples expected;
    for (int i = 0; i < 9; ++i)
        expected.insert(expected.end(), std::begin(loop), std::end(loop));
    // Odd sizes split samples between reads; the byte stream stays whole.
    EXPECT_EQ(readAll(device, {3, 1, 17, 2, 67}), expected);

    // A new loop starts from its own first sample.
    const std::int16_t other[] = {7, 8};
    ASSERT_TRUE(device.setSamples(other));
    EXPECT_EQ(readAll(device, {10}), (Samples{7, 8, 7, 8, 7}));
}

TEST(LoopingSampleDevice, RefusesAnEmptyOrOversizedLoop) {
    LoopingSampleDevice device;
    const Samples tooMany(LoopingSampleDevice::kCapacity + 1, 5);
    for (const Samples& s : {Samples{}, tooMany}) {
        EXPECT_FALSE(device.setSamples(s)) << s.size();
        EXPECT_EQ(device.bytesAvailable(), 0);
        EXPECT_EQ(device.read(64).size(), 0);
    }
    const Samples full(LoopingSampleDevice::kCapacity, 5);
    EXPECT_TRUE(device.setSamples(full));
}

namespace {

// One period of a few harmonics, far below the resamplers' cut-off.
ToneSamples mixOfSines(std::initializer_list<std::pair<int, double>> harmonics) {
    ToneSamples s{};
    for (std::size_t i = 0; i < s.size(); ++i) {
        double v = 0;
        double phase = 0.3;
        for (const auto& [h, amplitude] : harmonics) {
            v += amplitude * std::sin(2 * M_PI * h * static_cast<double>(i) / 100 + phase);
            phase += 0.9;
        }
        s[i] = static_cast<std::int16_t>(std::lround(v));
    }
    return s;
}

const ToneSamples kTone = mixOfSines({{1, 9000}, {2, 4000}, {3, 5000}, {7, 3000}});
const ToneSamples kOtherTone = mixOfSines({{2, 8000}, {5, 6000}});

// How well `rec` is the tone repeated with period 100 without a break: the
// tone, delayed by a fraction of a sample and scaled by the resamplers,
// is fitted to the average period and every recorded sample compared.
struct Fit {
    double gain = 0;
    double worst = 1e9; // largest difference of a sample, full scale 32768
};

Fit fitLoop(const Samples& rec, const ToneSamples& tone) {
    constexpr int N = 100;
    std::array<double, N> avg{};
    const std::size_t periods = rec.size() / N;
    for (std::size_t m = 0; m < periods; ++m)
        for (int k = 0; k < N; ++k)
            avg[k] += rec[m * N + k] / static_cast<double>(periods);
    auto dft = [](const auto& x) {
        std::array<std::complex<double>, N / 2> c{};
        for (int h = 0; h < N / 2; ++h)
            for (int k = 0; k < N; ++k)
                c[h] += static_cast<double>(x[k]) * std::polar(1.0 / N, -2 * M_PI * h * k / N);
        return c;
    };
    const auto want = dft(tone);
    const auto got = dft(avg);
    // The strongest harmonic of the tone fixes the delay and the gain.
    int h0 = 1;
    for (int h = 1; h < N / 2; ++h)
        if (std::abs(want[h]) > std::abs(want[h0]))
            h0 = h;
    const std::complex<double> ratio = got[h0] / want[h0];
    Fit fit;
    fit.gain = std::abs(ratio);
    // The delay is known only modulo N / h0: every candidate is tried.
    const double delay = -std::arg(ratio) * N / (2 * M_PI * h0);
    for (int turn = 0; turn < h0; ++turn) {
        const double d = delay + static_cast<double>(turn) * N / h0;
        std::array<double, N> model{};
        for (int k = 0; k < N; ++k) {
            double v = want[0].real();
            for (int h = 1; h < N / 2; ++h)
                v += 2 * std::real(want[h] * std::polar(1.0, 2 * M_PI * h * (k - d) / N));
            model[k] = fit.gain * v;
        }
        double worst = 0;
        for (std::size_t n = 0; n < periods * N; ++n)
            worst = std::max(worst, std::abs(rec[n] - model[n % N]));
        fit.worst = std::min(fit.worst, worst);
    }
    return fit;
}

class TonePlayerOnServer : public ::testing::Test {
protected:
    void SetUp() override {
        SOUNDLAB_NEED_SOUND_SERVER();
        ASSERT_TRUE(dir_.isValid());
        // Unit gain from the player to the monitor, whatever an earlier test
        // left: a synthesizer's test may leave the levels it found.
        ASSERT_TRUE(SetUnitGain({kCable, kCableMonitor}));
    }

    std::string writeTone(const char* name, std::uint16_t rateCode, const ToneSamples& samples) {
        const std::string path = dir_.filePath(name).toStdString();
        const auto bytes = BuildToneFile(rateCode, samples);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }

    // Records the monitor at `rate` while the player plays on: in tenths of a
    // second until one holds the tone (however long the start or a change
    // takes on a busy machine), then `seconds` more, which must go on being
    // the tone repeated without a break.
    void expectLoop(const ToneSamples& tone, int rate, double seconds, const char* what) {
        MonitorRecorder recorder(rate);
        ASSERT_TRUE(recorder.ok()) << recorder.error();
        const std::size_t tenth = static_cast<std::size_t>(rate / 10);
        bool found = false;
        Fit fit;
        for (int chunk = 0; chunk < 100 && !found; ++chunk) {
            const Samples part = RecordWhileEventsRun(recorder, tenth);
            ASSERT_EQ(part.size(), tenth) << recorder.error();
            fit = fitLoop(part, tone);
            found = std::abs(fit.gain - 1.0) <= 0.02 && fit.worst < 100;
        }
        ASSERT_TRUE(found) << what << ": never the tone; last fit gain " << fit.gain << ", worst "
                           << fit.worst;
        const Samples rest =
            RecordWhileEventsRun(recorder, static_cast<std::size_t>(rate * seconds));
        ASSERT_FALSE(rest.empty()) << recorder.error();
        fit = fitLoop(rest, tone);
        EXPECT_NEAR(fit.gain, 1.0, 0.02) << what;
        EXPECT_LT(fit.worst, 100) << what << ": not the tone or not unbroken";
    }

    // After a stop the monitor goes quiet, however long what was queued
    // takes to play out, and stays quiet for a fifth of a second.
    void expectSilence(const char* what) {
        MonitorRecorder recorder(22000);
        ASSERT_TRUE(recorder.ok()) << recorder.error();
        int loudest = 0;
        for (int chunk = 0; chunk < 50; ++chunk) {
            const Samples rec = RecordWhileEventsRun(recorder, 22000 / 5);
            ASSERT_FALSE(rec.empty()) << recorder.error();
            loudest = 0;
            for (std::int16_t v : rec)
                loudest = std::max(loudest, std::abs(v));
            if (loudest == 0)
                break;
        }
        EXPECT_EQ(loudest, 0) << what;
    }

    QTemporaryDir dir_;
};

} // namespace

TEST_F(TonePlayerOnServer, LoopsTheFilesSamplesAtItsRateUntilStopped) {
    std::set<std::int16_t> distinct(kTone.begin(), kTone.end());
    ASSERT_EQ(distinct.size(), 100u);
    const std::string path = writeTone("Vzor.wav", 22, kTone);
    PulseTonePlayer player;
    ASSERT_TRUE(player.playLooped(path.c_str()));
    // Rate code 22: 220 repetitions of the 100 samples a second.
    expectLoop(kTone, 22000, 1.3, "first start");
    EXPECT_TRUE(player.stop());
    expectSilence("after the stop");
}

TEST_F(TonePlayerOnServer, SoundsAfterEveryRestartAndAStartReplacesWhatPlays) {
    const std::string tone = writeTone("tone.wav", 22, kTone);
    const std::string other = writeTone("other.wav", 11, kOtherTone);
    PulseTonePlayer player;
    for (int cycle = 0; cycle < 8; ++cycle) {
        SCOPED_TRACE(cycle);
        ASSERT_TRUE(player.playLooped(tone.c_str()));
        expectLoop(kTone, 22000, 0.3, "restart");
        EXPECT_TRUE(player.stop());
        expectSilence("stopped");
    }
    ASSERT_TRUE(player.playLooped(tone.c_str()));
    QTest::qWait(100);
    ASSERT_TRUE(player.playLooped(other.c_str()));
    expectLoop(kOtherTone, 11000, 0.5, "replaced at another rate");
    ASSERT_TRUE(player.playLooped(tone.c_str()));
    expectLoop(kTone, 22000, 0.4, "back again");
    EXPECT_TRUE(player.stop());
    expectSilence("stopped at last");
}

// Without a server every start fails, so the refusals would prove nothing:
// the good file must play first.
TEST(TonePlayer, RefusesFilesItCannotPlay) {
    SOUNDLAB_NEED_SOUND_SERVER();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto write = [&](const char* name, const std::string& bytes) {
        const std::string path = dir.filePath(name).toStdString();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    const auto file = BuildToneFile(22, kTone);
    const std::string whole(file.begin(), file.end());
    std::string eightBit = whole;
    eightBit[34] = 8;
    const std::string paths[] = {
        dir.filePath("missing.wav").toStdString(),
        write("cut.wav", whole.substr(0, 200)),
        write("8bit.wav", eightBit),
        write("big.wav", whole + std::string(PulseTonePlayer::kMaxFileBytes, '\0')),
        dir.path().toStdString(),
    };
    PulseTonePlayer player;
    ASSERT_TRUE(player.playLooped(write("good.wav", whole).c_str()));
    for (const auto& path : paths)
        EXPECT_FALSE(player.playLooped(path.c_str())) << path;
    EXPECT_TRUE(player.stop());
}

TEST(TonePlayer, CannotStartWithoutASoundServer) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("Vzor.wav").toStdString();
    const auto bytes = BuildToneFile(22, kTone);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::ofstream(dir.filePath("client.conf").toStdString()) << "autospawn = no\n";

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"PULSE_RUNTIME_PATH", "PULSE_STATE_PATH", "PULSE_SINK"})
        env.remove(name);
    env.insert("PULSE_SERVER", "unix:" + dir.filePath("nobody-listens"));
    env.insert("PULSE_CLIENTCONFIG", dir.filePath("client.conf"));
    env.insert("XDG_RUNTIME_DIR", dir.path());
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(SOUNDLAB_TEST_BINARY_DIR "/tone_player_probe"),
                {QString::fromStdString(path)});
    ASSERT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(probe.exitCode(), 0);
    EXPECT_EQ(probe.readAllStandardOutput(), "play 0\nstop 1\n");
}
