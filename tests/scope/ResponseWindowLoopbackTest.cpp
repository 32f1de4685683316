// The window's run as a user starts it, on the loopback's circuits: the
// scope's own devices, bursts and generator, on a clock up to four times as
// fast as the wall's and never ahead of the program (PacedClock): the
// window's drawing, slow in a sanitizer's build, cannot leave the loopback
// behind.
#include "BenchSettings.h"
#include "CircuitMenu.h"
#include "FakeMixer.h"
#include "LoopbackAudio.h"
#include "PacedClock.h"
#include "ResponseSummary.h"
#include "ResponseWindow.h"
#include "TForm1.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>

namespace {

using namespace duoscope;

class WindowOnCircuit : public ::testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Loopback, WindowOnCircuit, ::testing::Values("rc-lowpass", "rlc-c"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });
TEST_P(WindowOnCircuit, EveryPointLiesOnTheExactResponse) {
    const PacedClock paced{4};
    const NanoClock clock = paced.clock();
    LoopbackAudio cable(clock);
    FakeMixer mixer;
    TForm1 form(ScopeDevices{cable.recorder(), cable.player(), clock}, mixer);
    form.OfferVirtualCircuits(cable, std::get<BenchSettings>(ParseBenchSettings(GetParam())));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.findChild<QAction*>(QStringLiteral("FrequencyResponseAction"))->trigger();
    ResponseWindow* window = form.responseWindow();
    window->findChild<QLineEdit*>(QStringLiteral("FromHz"))->setText(QStringLiteral("20"));
    window->findChild<QLineEdit*>(QStringLiteral("ToHz"))->setText(QStringLiteral("20000"));
    window->findChild<QComboBox*>(QStringLiteral("Spacing"))->setCurrentIndex(0);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("StartStop")), Qt::LeftButton);
    ResponseRun& run = form.responseRun();
    ASSERT_TRUE(run.running());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !run.running(); }, 60000));
    // The last point and the end reach the window.
    QCoreApplication::processEvents();
    // 5 a decade from 20 Hz to 20 kHz, and those added at the results.
    int added = 0;
    for (const ResponsePoint& p : run.points())
        added += p.added;
    ASSERT_EQ(run.points().size(), 16u + added);
    EXPECT_GT(added, 0);
    EXPECT_LE(added, 12);
    const Circuit circuit = cable.bench().model().circuit();
    const Calibration c = {form.state().LeftRmsFactor, form.state().RightRmsFactor};
    for (const ResponsePoint& p : run.points()) {
        const std::complex<double> h = AnalogResponse(circuit, p.hz);
        // The readouts' two calibrations differ a little.
        const double db = p.gainDb - 20 * std::log10(std::abs(h) * c.leftFactor / c.rightFactor);
        double deg = p.phaseDeg - std::arg(h) * 180 / std::numbers::pi;
        deg -= 360 * std::round(deg / 360);
        EXPECT_NEAR(db, 0, 0.05) << p.hz << " Hz";
        EXPECT_NEAR(deg, 0, 0.5) << p.hz << " Hz";
    }
    // The results as the formulas give them: the low-pass's corner at
    // 1/(2πRC), the peak across C at f0·√(1 - 1/2Q²).
    const ResponseSummary& s = window->summary();
    const CircuitValues& v = circuit.values;
    if (circuit.kind == CircuitKind::RcLowPass) {
        EXPECT_EQ(s.shape, ResponseShape::LowPass);
        const double corner = 1 / (2 * std::numbers::pi * v.R * v.C);
        EXPECT_NEAR(s.corner().hz.value, corner, 0.002 * corner);
    } else {
        EXPECT_EQ(s.shape, ResponseShape::BandPass);
        const double q = std::sqrt(v.L / v.C) / v.R;
        const double peak = ResonanceHz(circuit) * std::sqrt(1 - 1 / (2 * q * q));
        EXPECT_NEAR(s.maxHz.value, peak, 0.002 * peak);
    }
    // Generator 1 plays as before.
    EXPECT_EQ(form.state().Gen1Freq, 100);
    EXPECT_EQ(form.state().Gen1Amplitude, 9000);
}

} // namespace
