// The spectrum's table through the tests' server: a synthesizer's tone
// played by the real tone player into the cable and read back from the
// input by the spectrum's window, against what the synthesizer was set
// to; and a sine of the generator against the scope's level readouts.
#include "Canvas.h"
#include "FakeMixer.h"
#include "FakeRingPlayer.h"
#include "FileCalls.h"
#include "MonitorRecorder.h"
#include "PulseBurstRecorder.h"
#include "PulseRingPlayer.h"
#include "PulseTonePlayer.h"
#include "ScrollKindBar.h"
#include "SpectrumTables.h"
#include "SpectrumWindow.h"
#include "Synth30Form.h"
#include "TForm1.h"
#include "Tovtone4.h"
#include "UnitGain.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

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
        scope.reset();
        if (!previous.isEmpty())
            QDir::setCurrent(previous);
    }

    // The table of a spectrum taken wholly after now, with the tone's
    // start and the server's latency passed over; its fundamental `hz`.
    HarmonicTable FreshTable(double hz) {
        const std::int64_t from = window->engine().history().written() + 44100 / 2;
        const bool fresh = QTest::qWaitFor(
            [&] {
                const HarmonicTable& t = window->engine().harmonics();
                return window->engine().updatedTo() >= from + kLength && t.measured &&
                       std::fabs(t.f1 - hz) < 0.05;
            },
            20000);
        EXPECT_TRUE(fresh) << "f1 " << window->engine().harmonics().f1 << ", last update at "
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
    PulseTonePlayer tones;
};

// ovtone30: each slider's percentage within 0.2 of a point of the
// fundamental's, in sine phase, at several timbres and pitches.
TEST_F(SpectrumOnServer, Ovtone30ReadsBackEachSlidersPercentage) {
    ovtone30::TForm1 synth(mixer, tones, SystemFileCalls(), [] { ADD_FAILURE() << "fatal exit"; });
    synth.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&synth));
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
        for (int k = 1; k <= 30; ++k) {
            auto* bar = synth.findChild<ScrollKindBar*>(QStringLiteral("ScrollBar%1").arg(k));
            ASSERT_NE(bar, nullptr);
            bar->setValue(k <= static_cast<int>(t.percent.size()) ? t.percent[k - 1] : 0);
        }
        synth.findChild<ScrollKindBar*>(QStringLiteral("ScrollBar32"))->setValue(t.pitch);
        QTest::mouseClick(synth.canvas(), Qt::LeftButton, {}, QPoint(700, 100));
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
    EXPECT_TRUE(tones.stop());
}

// ovtone4: the four amplitudes within 0.2 % of their percentages (220
// counts each), and the three phase shifts within 1° of what its phase
// sliders show, in the sine phase its window draws them in.
TEST_F(SpectrumOnServer, Ovtone4ReadsBackItsAmplitudesAndPhaseShifts) {
    ovtone4::Tovtone4 synth(mixer, tones, SystemFileCalls(), [] { ADD_FAILURE() << "fatal exit"; });
    synth.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&synth));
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
    const auto bar = [&](int k) {
        return synth.findChild<QScrollBar*>(QStringLiteral("ScrollBar%1").arg(k));
    };
    for (const auto& s : settings) {
        SCOPED_TRACE(s.name);
        // The amplitude sliders count down from their tops.
        bar(1)->setValue(50 - s.amplitudes[0]);
        bar(3)->setValue(30 - s.amplitudes[1]);
        bar(5)->setValue(30 - s.amplitudes[2]);
        bar(7)->setValue(30 - s.amplitudes[3]);
        bar(4)->setValue(s.phases[0]);
        bar(6)->setValue(s.phases[1]);
        bar(8)->setValue(s.phases[2]);
        bar(2)->setValue(s.f1Position);
        QTest::mouseClick(synth.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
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
    EXPECT_TRUE(tones.stop());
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
        const std::int64_t from = window->engine().history().written() + 44100;
        ASSERT_TRUE(QTest::qWaitFor(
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
