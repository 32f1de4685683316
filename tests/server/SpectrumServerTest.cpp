// The spectrum's table through the tests' server: a synthesizer's tone,
// its samples as the synthesizer computes them, written as its tone file
// and played by the real tone player from a process of its own (as the
// synthesizers play beside duoscope) into the cable, read back from the
// input by the spectrum's window against what the synthesizer was set
// to; and a sine of the generator against the scope's level readouts.
#include "EventLoopWait.h"
#include "FakeMixer.h"
#include "FakeRingPlayer.h"
#include "FourHarmonicSynthesis.h"
#include "MonitorRecorder.h"
#include "PeriodSynthesis.h"
#include "PulseBurstRecorder.h"
#include "PulseRingPlayer.h"
#include "SpectrumTables.h"
#include "SpectrumWindow.h"
#include "TForm1.h"
#include "ToneFile.h"
#include "UnitGain.h"
#include "WholeFile.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

using namespace duoscope;

constexpr int kLength = 65536;

double Wrapped(double degrees) {
    return degrees - 360 * std::round(degrees / 360);
}

// duoscope's window with its spectrum open on the server's input; its own
// output plays nothing, so that the cable carries the synthesizer alone.
class SpectrumOnServer : public ::testing::Test {
protected:
    void SetUp() override {
        SOUNDLAB_NEED_SOUND_SERVER();
        ASSERT_TRUE(SetUnitGain({kCable, kCableMonitor, kCableIn}));
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        scope = std::make_unique<TForm1>(recorder, silent, mixer);
        scope->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(scope.get()));
        scope->findChild<QAction*>(QStringLiteral("SpectrumAction"))->trigger();
        window = scope->spectrumWindow();
        window->findChild<QComboBox*>(QStringLiteral("Length"))->setCurrentIndex(4);
        ASSERT_EQ(window->engine().settings().length, kLength);
    }
    void TearDown() override {
        Stop();
        scope.reset();
        if (!previous.isEmpty())
            QDir::setCurrent(previous);
    }

    // The table of a spectrum taken wholly after now, with the tone's
    // start and the server's latency passed over; its fundamental `hz`, and
    // what is neither harmonic nor offset below a thousandth of the
    // fundamental: a stretch the tone sounded through without a gap (a
    // sanitizer's slow build can starve the tone's player now and then).
    HarmonicTable FreshTable(double hz) {
        const std::int64_t from = window->engine().history().total() + 44100 / 2;
        const auto clean = [](const HarmonicTable& t) {
            const double noise =
                std::sqrt(std::max(t.thdPlusNoise * t.thdPlusNoise - t.thd * t.thd, 0.0));
            return std::isnan(t.thd) || noise < 1e-3;
        };
        const bool fresh = QTest::qWaitFor(
            [&] {
                const HarmonicTable& t = window->engine().harmonics();
                return window->engine().updatedTo() >= from + kLength && t.measured &&
                       std::fabs(t.f1 - hz) < 0.05 && clean(t);
            },
            30000);
        EXPECT_TRUE(fresh) << "f1 " << window->engine().harmonics().f1 << ", THD+N "
                           << window->engine().harmonics().thdPlusNoise << ", last update at "
                           << window->engine().updatedTo() << ", from " << from;
        return window->engine().harmonics();
    }

    QTemporaryDir dir;
    QString previous;
    PulseBurstRecorder recorder;
    FakeRingPlayer silent;
    FakeMixer mixer; // the server's levels stay as they are
    std::unique_ptr<TForm1> scope;
    SpectrumWindow* window = nullptr;

    // The tone of `samples` at `rateCode` × 1000 samples a second, looped
    // from now on in place of the one before.
    void Play(const ToneSamples& samples, int rateCode) {
        Stop();
        const auto bytes = BuildToneFile(static_cast<std::uint16_t>(rateCode), samples);
        const QString path = dir.filePath(QString::fromLatin1(kToneFileName));
        ASSERT_FALSE(WriteWholeFile(path, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<qsizetype>(bytes.size()))));
        tone.start(QStringLiteral(SOUNDLAB_TEST_BINARY_DIR "/tone_loop_probe"), {path});
        ASSERT_TRUE(tone.waitForReadyRead(5000)) << tone.readAllStandardError().toStdString();
        ASSERT_EQ(tone.readAllStandardOutput(), QByteArray("playing\n"));
    }
    void Stop() {
        if (tone.state() != QProcess::NotRunning) {
            tone.kill();
            tone.waitForFinished(5000);
        }
    }

    QProcess tone;
};

// ovtone30: each slider's percentage within 0.2 of a point of the
// fundamental's, in sine phase, at several timbres and pitches.
TEST_F(SpectrumOnServer, Ovtone30ReadsBackEachSlidersPercentage) {
    const struct {
        const char* name;
        std::vector<int> percent; // harmonics 1, 2, ...
        int pitch;                // 10 to 44: 100 to 440 Hz
    } timbres[] = {
        {"odd harmonics, 220 Hz", {60, 0, 20, 0, 12, 0, 8, 0, 6}, 22},
        {"falling, 110 Hz", {50, 25, 17, 12, 10, 8, 7, 6, 5, 5}, 11},
        {"a weak fundamental, 330 Hz", {20, 40, 30, 20}, 33},
        {"up to the thirtieth, 440 Hz",
         {40, 0, 0, 0, 10, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0,
          0,  0, 0, 0, 8,  0, 0, 0, 0, 0, 0, 0, 0, 7, 9},
         44},
    };
    for (const auto& t : timbres) {
        SCOPED_TRACE(t.name);
        ovtone30::HarmonicTable sliders{};
        for (std::size_t k = 0; k < t.percent.size(); ++k)
            sliders[k] = static_cast<std::uint16_t>(t.percent[k]);
        Play(ovtone30::SynthesizePeriod(sliders), t.pitch);
        const HarmonicTable r = FreshTable(10.0 * t.pitch);
        ASSERT_TRUE(r.measured);
        for (int n = 1; n <= r.count; ++n) {
            const int set = n <= static_cast<int>(t.percent.size()) ? t.percent[n - 1] : 0;
            const HarmonicRow& row = r.rows[static_cast<std::size_t>(n - 1)];
            EXPECT_NEAR(100 * row.share, 100.0 * set / t.percent[0], 0.2) << "n = " << n;
            if (set > 0) {
                EXPECT_NEAR(Wrapped(row.phaseDeg), 0, 1) << "n = " << n;
            }
        }
    }
}

// ovtone4: the four amplitudes within 0.2 % of their percentages (220
// counts each), and the three phase shifts within 1° of what its phase
// sliders show, in the sine phase its window draws them in.
TEST_F(SpectrumOnServer, Ovtone4ReadsBackItsAmplitudesAndPhaseShifts) {
    const struct {
        const char* name;
        int amplitudes[4];
        int phases[3]; // degrees, as the readouts beside the sliders show them
        int f1Position;
    } settings[] = {
        {"all four in phase, 440 Hz", {50, 30, 30, 30}, {0, 0, 0}, 22},
        {"shifted, 200 Hz", {40, 20, 10, 5}, {90, 45, 135}, 10},
        {"the far end, 460 Hz", {30, 30, 15, 30}, {181, 120, 60}, 23},
        {"odd shifts, 300 Hz", {50, 7, 13, 29}, {17, 163, 99}, 15},
    };
    for (const auto& s : settings) {
        SCOPED_TRACE(s.name);
        // As the window stores its sliders' positions.
        const ovtone4::FourHarmonicState state{static_cast<std::uint16_t>(s.amplitudes[0]),
                                               static_cast<std::uint16_t>(s.amplitudes[1]),
                                               static_cast<std::uint16_t>(s.amplitudes[2]),
                                               static_cast<std::uint16_t>(s.amplitudes[3]),
                                               ovtone4::PhaseCodeFromPosition(s.phases[0]),
                                               ovtone4::PhaseCodeFromPosition(s.phases[1]),
                                               ovtone4::PhaseCodeFromPosition(s.phases[2]),
                                               static_cast<std::uint16_t>(s.f1Position)};
        Play(ovtone4::SynthesizeFourHarmonics(state), s.f1Position);
        const HarmonicTable r = FreshTable(20.0 * s.f1Position);
        ASSERT_TRUE(r.measured);
        for (int n = 1; n <= 4; ++n) {
            const HarmonicRow& row = r.rows[static_cast<std::size_t>(n - 1)];
            EXPECT_NEAR(row.rms * std::numbers::sqrt2 / 220, s.amplitudes[n - 1],
                        0.002 * s.amplitudes[n - 1])
                << "n = " << n;
            if (n >= 2) {
                EXPECT_NEAR(Wrapped(row.phaseDeg - s.phases[n - 2]), 0, 1) << "n = " << n;
            }
        }
        EXPECT_LT(r.rows[4].share, 0.001);
    }
}

// Generator 1 at 441 Hz, 80 whole periods in each of the scope's blocks:
// the peak reads each channel's RMS readout within 0.1 %.
TEST(SpectrumServer, ASinesPeakReadsTheLevelReadouts) {
    SOUNDLAB_NEED_SOUND_SERVER();
    ASSERT_TRUE(SetUnitGain({kCable, kCableMonitor, kCableIn}));
    PulseBurstRecorder recorder;
    PulseRingPlayer player;
    FakeMixer mixer;
    TForm1 scope(recorder, player, mixer);
    scope.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scope));
    scope.state().Gen1Freq = 441;
    scope.findChild<QAction*>(QStringLiteral("SpectrumAction"))->trigger();
    SpectrumWindow* window = scope.spectrumWindow();
    for (SpectrumChannel channel : {SpectrumChannel::Left, SpectrumChannel::Right}) {
        SCOPED_TRACE(channel == SpectrumChannel::Left ? "L" : "R");
        window->findChild<QComboBox*>(QStringLiteral("Analysed"))
            ->setCurrentIndex(channel == SpectrumChannel::Left ? 0 : 1);
        const std::int64_t from = window->engine().history().total() + 44100;
        // In the event loop as the program waits: the generator plays from
        // this process, and QTest::qWaitFor's sleeps leave gaps in it.
        ASSERT_TRUE(WaitInEventLoop(
            [&] {
                return window->engine().updatedTo() >= from &&
                       std::fabs(window->engine().peak().hz - 441) < 0.05;
            },
            20000))
            << window->engine().peak().hz;
        const double factor = channel == SpectrumChannel::Left ? scope.state().LeftRmsFactor
                                                               : scope.state().RightRmsFactor;
        const double peak = Millivolts(window->engine().peak().rms, factor);
        const double readout =
            channel == SpectrumChannel::Left ? scope.state().LeftRms : scope.state().RightRms;
        EXPECT_GT(readout, 100);
        EXPECT_NEAR(peak, readout, 0.001 * readout);
    }
}

} // namespace
