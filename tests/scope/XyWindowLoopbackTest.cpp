// The XY window as a user opens it on the loopback, with no cable: the RC
// low-pass at its corner, the generators apart at 100 and 150 Hz, and a
// delay of a known number of samples, read through the real window against
// the circuits' formulas.
#include "BenchSettings.h"
#include "FakeMixer.h"
#include "FastClock.h"
#include "LoopbackAudio.h"
#include "TForm1.h"
#include "XyWindow.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace {

using namespace duoscope;

class XyOnLoopback : public ::testing::Test {
protected:
    void Start(const char* bench) {
        form =
            std::make_unique<TForm1>(ScopeDevices{cable.recorder(), cable.player(), clock}, mixer);
        form->OfferVirtualCircuits(cable, std::get<BenchSettings>(ParseBenchSettings(bench)));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // A number typed into a generator's readout and double-clicked, as the
    // scope takes it.
    void Type(const char* box, const char* text) {
        auto* edit = form->findChild<QLineEdit*>(QString::fromLatin1(box));
        ASSERT_NE(edit, nullptr) << box;
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromLatin1(text));
        QTest::mouseDClick(edit, Qt::LeftButton);
    }

    XyWindow* OpenXy() {
        QApplication::setActiveWindow(form.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), Qt::Key_L, Qt::ControlModifier);
        XyWindow* window = form->xyWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return window;
    }

    // Readings from frames recorded after what plays now has been heard:
    // the output's lead and its block, and the block the readings take.
    void Settle(XyWindow* window, const std::function<bool(const XyReadings&)>& settled) {
        int agreeing = 0;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                if (!window->hasReadings() || !settled(window->readings()))
                    agreeing = 0;
                else
                    ++agreeing;
                return agreeing >= 20;
            },
            30000));
    }

    QString Readout(XyWindow* window, const char* name) {
        auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_NE(label, nullptr) << name;
        return label != nullptr ? label->text() : QString();
    }

    NanoClock clock = FastClock();
    LoopbackAudio cable{clock};
    FakeMixer mixer;
    std::unique_ptr<TForm1> form;
};

// At the corner 1/(2πRC) the ellipse leans 45° and L is 0.707 of R: the
// fit, the figure's reading and the dashed ellipse say what the textbook's
// 1 / (1 + jωRC) does at the whole hertz the generator plays.
TEST_F(XyOnLoopback, RcLowPassAtItsCornerDraws45Degrees) {
    ASSERT_NO_FATAL_FAILURE(Start("rc-lowpass"));
    Type("Edit14", "482");
    ASSERT_EQ(form->state().Gen1Freq, 482);
    XyWindow* window = OpenXy();
    ASSERT_NO_FATAL_FAILURE(Settle(window, [](const XyReadings& r) {
        return r.sameFrequency && r.phaseSteady && std::fabs(r.commonHz - 482) < 0.01;
    }));
    const XyReadings& r = window->readings();
    const std::complex<double> h = AnalogResponse(DefaultCircuit(CircuitKind::RcLowPass), 482.0);
    const Calibration c = {form->state().LeftRmsFactor, form->state().RightRmsFactor};
    // The bars of the lesson, and the formula's own within them.
    EXPECT_NEAR(r.phaseDegrees, -45.0, 0.2);
    EXPECT_NEAR(r.amplitudeRatio, 0.707, 0.001);
    EXPECT_NEAR(r.phaseDegrees, std::arg(h) * 180 / std::numbers::pi, 0.05);
    EXPECT_NEAR(r.amplitudeRatio, std::abs(h) * c.leftFactor / c.rightFactor, 2e-4);
    EXPECT_NEAR(r.figureDegrees, 45.0, 0.3);
    EXPECT_EQ(Readout(window, "Phase"), QStringLiteral("−45,0°"));
    EXPECT_TRUE(Readout(window, "AmplitudeRatio").startsWith(QStringLiteral("0,70")));
    EXPECT_TRUE(Readout(window, "FigurePhase").startsWith(QStringLiteral("45,")));
    EXPECT_EQ(Readout(window, "FrequencyRatio"), QStringLiteral("fL : fR = 1 : 1"));
    EXPECT_EQ(Readout(window, "Status"), QStringLiteral("Měření je v pořádku."));

    // The dashed ellipse: R's peak across, |H| times it up, L behind by
    // the circuit's phase, in the readouts' millivolts.
    const XyView& view = window->figure()->view();
    ASSERT_TRUE(view.ellipse);
    const double rightPeak = 9000 * c.rightFactor / std::numbers::sqrt2;
    EXPECT_NEAR(view.ellipseX / rightPeak, 1.0, 2e-3);
    EXPECT_NEAR(view.ellipseY / (rightPeak * std::abs(h) * c.leftFactor / c.rightFactor), 1.0,
                2e-3);
    EXPECT_NEAR(view.ellipseLead, std::arg(h), 1e-3);
    // Its axes hold the figure: 298 mV and 211 mV peaks on axes of 500 and
    // 500 mV (the automatic ranges with room above them).
    EXPECT_EQ(view.xRange, 500.0);
    EXPECT_EQ(view.yRange, 500.0);
    EXPECT_GT(window->figure()->framesDrawn(), 10);
}

// The generators apart: 100 Hz on R, 150 Hz on L, a figure that closes
// after three periods of L and two of R, standing still.
TEST_F(XyOnLoopback, GeneratorsApartDrawTheThreeToTwoFigure) {
    ASSERT_NO_FATAL_FAILURE(Start("generators"));
    form->findChild<QAction*>(QStringLiteral("zobrazit2"))->trigger();
    Type("Edit409", "150");
    ASSERT_EQ(form->state().Gen2Freq, 150);
    XyWindow* window = OpenXy();
    ASSERT_NO_FATAL_FAILURE(Settle(window, [](const XyReadings& r) {
        return r.bothPeriodic && std::fabs(r.left.hz - 150) < 0.01;
    }));
    const XyReadings& r = window->readings();
    EXPECT_NEAR(r.right.hz, 100.0, 0.005);
    EXPECT_NEAR(r.left.hz, 150.0, 0.005);
    EXPECT_TRUE(r.onFraction);
    EXPECT_EQ(r.fraction.p, 3);
    EXPECT_EQ(r.fraction.q, 2);
    EXPECT_FALSE(r.sameFrequency);
    EXPECT_EQ(Readout(window, "FrequencyRatio"), QStringLiteral("fL : fR = 3 : 2"));
    EXPECT_EQ(Readout(window, "Turning"), QStringLiteral("obrazec stojí"));
    EXPECT_EQ(Readout(window, "Phase"), QStringLiteral("–"));
    EXPECT_FALSE(window->figure()->view().ellipse);
}

// L 1 ms behind R: 44 whole samples, 0.998 ms, read to a hundredth of a
// millisecond; a sine repeats, and the window says by how much.
TEST_F(XyOnLoopback, DelayOfKnownSamplesReadsIt) {
    ASSERT_NO_FATAL_FAILURE(Start("wire,delay=1ms"));
    ASSERT_EQ(cable.bench().delayFrames(), 44);
    XyWindow* window = OpenXy();
    ASSERT_NO_FATAL_FAILURE(
        Settle(window, [](const XyReadings& r) { return r.delay.found && r.sameFrequency; }));
    const XyReadings& r = window->readings();
    EXPECT_NEAR(r.delayMilliseconds, 44 / 44.1, 0.01);
    EXPECT_NEAR(r.repeatMilliseconds, 10.0, 0.05);
    // At 100 Hz, 44 samples are 35.9° of L behind R.
    EXPECT_NEAR(r.phaseDegrees, -360.0 * 100 * 44 / 44100, 0.05);
    EXPECT_TRUE(Readout(window, "Delay")
                    .startsWith(QStringLiteral(
                        "+1,00 ms: L přichází později než R (signál se opakuje po 10,00 ms")));
}

} // namespace
