// The window's run as a user starts it, on the loopback's circuits: the
// scope's own devices, bursts and generator, on a clock four times as fast
// as the wall's: the window's drawing, slow in a sanitizer's build, must not
// stall the loopback for longer than it catches up on.
#include "BenchSettings.h"
#include "CircuitMenu.h"
#include "FakeMixer.h"
#include "FastClock.h"
#include "LoopbackAudio.h"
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
    const NanoClock clock = FastClock();
    LoopbackAudio cable(clock);
    FakeMixer mixer;
    TForm1 form(ScopeDevices{cable.recorder(), cable.player(), clock}, mixer);
    form.OfferVirtualCircuits(cable, std::get<BenchSettings>(ParseBenchSettings(GetParam())));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.findChild<QAction*>(QStringLiteral("FrequencyResponseAction"))->trigger();
    ResponseWindow* window = form.responseWindow();
    window->findChild<QLineEdit*>(QStringLiteral("FromHz"))->setText(QStringLiteral("20"));
    window->findChild<QLineEdit*>(QStringLiteral("ToHz"))->setText(QStringLiteral("10000"));
    window->findChild<QComboBox*>(QStringLiteral("Spacing"))->setCurrentIndex(0);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("StartStop")), Qt::LeftButton);
    ResponseRun& run = form.responseRun();
    ASSERT_TRUE(run.running());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !run.running(); }, 60000));
    ASSERT_EQ(run.points().size(), 14u); // 5 a decade from 20 Hz, and 10 kHz
    const ExactResponse exact = ExactResponseOf(cable);
    const Calibration c = {form.state().LeftRmsFactor, form.state().RightRmsFactor};
    for (const ResponsePoint& p : run.points()) {
        const std::complex<double> h = exact(p.hz);
        // The readouts' two calibrations differ a little.
        const double db = p.gainDb - 20 * std::log10(std::abs(h) * c.leftFactor / c.rightFactor);
        double deg = p.phaseDeg - std::arg(h) * 180 / std::numbers::pi;
        deg -= 360 * std::round(deg / 360);
        EXPECT_NEAR(db, 0, 0.05) << p.hz << " Hz";
        EXPECT_NEAR(deg, 0, 0.5) << p.hz << " Hz";
    }
    // Generator 1 plays as before.
    EXPECT_EQ(form.state().Gen1Freq, 100);
    EXPECT_EQ(form.state().Gen1Amplitude, 9000);
}

} // namespace
