// The oscilloscope on the loopback with a virtual circuit before its left
// input, on a clock the test moves: what a lesson sees on the readouts and
// the screen.
#include "Canvas.h"
#include "LoopbackScope.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

class LoopbackCircuitTest : public LoopbackScope {
protected:
    void Start(const BenchSettings& settings) { LoopbackScope::Start(&settings); }

    // Generator 1's frequency typed and taken over by a double click.
    void Generator1(int hz) {
        auto* edit14 = form->findChild<QLineEdit*>(QStringLiteral("Edit14"));
        ASSERT_NE(edit14, nullptr);
        edit14->setText(QString::number(hz));
        QTest::mouseDClick(edit14, Qt::LeftButton);
        ASSERT_EQ(form->state().Gen1Freq, hz);
    }
};

// Where a channel's samples cross zero going down, interpolated.
std::vector<double> FallingCrossings(const duoscope::SampleArray& samples, int count) {
    std::vector<double> at;
    for (int i = 1; i < count; ++i)
        if (samples[i - 1] >= 0 && samples[i] < 0)
            at.push_back(i - 1 + samples[i - 1] / double(samples[i - 1] - samples[i]));
    return at;
}

// The RC low-pass at its corner, 1/(2πRC) = 482 Hz: the left readout shows
// 0.707 of the right one, and the yellow trace lags the aqua one by 45°,
// an eighth of a period, on the samples and on the screen.
TEST_F(LoopbackCircuitTest, RcLowPassAtItsCorner) {
    const Circuit rc{CircuitKind::RcLowPass, {1e3, 0.0, 330e-9}};
    Start({rc, 0.0});
    Generator1(482);
    // The ring plays the new frequency 1.5 to 2 s later; a burst takes 0.4 s.
    Run(3.0);
    const duoscope::ScopeState& s = form->state();

    const std::complex<double> h = AnalogResponse(rc, 482.0);
    EXPECT_NEAR(std::abs(h), std::sqrt(0.5), 5e-4);
    // Both levels read the same sine, 9000 counts on the right.
    EXPECT_NEAR(s.RightRms, 9000 / 2.0 * 0.066424, 0.5);
    EXPECT_NEAR(s.LeftRms / s.RightRms, std::abs(h) * 0.066465 / 0.066424, 2e-3);
    EXPECT_EQ(Text("Edit1"), QStringLiteral(" 299mV"));
    // 211.53 mV lies on the readout's rounding edge; a block's RMS over a
    // part of a period moves it by a tenth of a millivolt either way.
    EXPECT_TRUE(Text("Edit4") == QStringLiteral(" 211mV") ||
                Text("Edit4") == QStringLiteral(" 212mV"))
        << Text("Edit4").toStdString();

    const int frames = s.CaptureCount / 2;
    const std::vector<double> right = FallingCrossings(s.RightSamples, frames);
    const std::vector<double> left = FallingCrossings(s.LeftSamples, frames);
    ASSERT_GT(right.size(), 50u);
    const double period = 44100.0 / 482.0;
    const double lag = -std::arg(h) / (2 * kPi) * period; // 11.4 samples
    int pairs = 0;
    for (double r : right)
        for (double l : left)
            if (l > r && l < r + period / 2) {
                EXPECT_NEAR(l - r, lag, 0.05) << r;
                ++pairs;
            }
    EXPECT_GT(pairs, 50);

    // On the screen: each yellow crossing of the centre row lies as many
    // pixels right of its aqua one as the lag's samples take.
    const QImage picture = form->canvas()->picture();
    const int centre = picture.height() / 2;
    std::vector<int> aqua, yellow;
    for (int x = 0; x < picture.width(); ++x) {
        if (picture.pixel(x, centre) == qRgb(0, 255, 255))
            aqua.push_back(x);
        if (picture.pixel(x, centre) == qRgb(255, 255, 0))
            yellow.push_back(x);
    }
    ASSERT_FALSE(aqua.empty());
    ASSERT_FALSE(yellow.empty());
    const double pixels = lag * s.PointSpacing / s.PointStep;
    int matched = 0;
    for (int a : aqua)
        for (int y : yellow)
            if (y > a && y < a + pixels * 2) {
                EXPECT_NEAR(y - a, pixels, 2.0) << a;
                ++matched;
                break;
            }
    EXPECT_GE(matched, 2);
}

// Noise of 5 mV on the silent generator: each readout shows 5 mV, as its
// start-up calibration reads it.
TEST_F(LoopbackCircuitTest, NoiseReadsItsMillivolts) {
    Start({Circuit{}, 5.0});
    form->findChild<QLineEdit*>(QStringLiteral("Edit13"))->setText(QStringLiteral("0"));
    QTest::mouseDClick(form->findChild<QLineEdit*>(QStringLiteral("Edit13")), Qt::LeftButton);
    ASSERT_EQ(form->state().Gen1Amplitude, 0);
    Run(3.0);
    EXPECT_NEAR(form->state().LeftRms, 5.0, 0.1);
    EXPECT_NEAR(form->state().RightRms, 5.0, 0.1);
}

} // namespace
