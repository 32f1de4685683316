// The XY window's readings of both channels at once, on signals of known
// phase, amplitudes and frequencies, against the formulas they were made by.
#include "XyAnalysis.h"
#include "XySignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

using namespace duoscope;
using xysignals::Of;
using xysignals::Sine;

constexpr int kFrames = XyAnalyser::kFrames;
const Calibration kCalibration{};

double Wrapped(double degrees) {
    degrees -= 360 * std::round(degrees / 360);
    return degrees <= -180 ? degrees + 360 : degrees;
}

class XyAnalysisTest : public ::testing::Test {
protected:
    XyReadings Read(const Sine& right, const Sine& left, double noise = 0.0,
                    Across across = Across::Right) {
        const auto block = xysignals::Stereo(Of(right), Of(left), kFrames, noise);
        return analyser->analyse(block.data(), kCalibration, across);
    }
    std::unique_ptr<XyAnalyser> analyser = std::make_unique<XyAnalyser>();
};

// One frequency on both channels: the phase of L against R, UL/UR and the
// phase read off the figure, as the sines were made, whatever the
// harmonics; noise widens the bar.
TEST_F(XyAnalysisTest, PhaseRatioAndFigureOfOneFrequency) {
    const struct {
        double hz;
        double rightPeak, leftPeak;
        double rightPhase, leftPhase;
        double harmonics; // second and third, of the fundamental
        double noise;     // counts RMS on each channel
        double phaseBar, ratioBar, figureBar;
    } cases[] = {
        {482, 9000, 6364, 0, -45, 0, 0, 0.01, 1e-4, 0.2}, // the RC low-pass's corner
        // L 90° ahead, where arcsin reads least sharply.
        {100, 9000, 9000, 10, 100, 0, 0, 0.01, 1e-4, 0.5},
        {1000, 12000, 3000, 0, 150, 0, 0, 0.01, 1e-4, 0.3},
        {50, 5000, 10000, 30, -150, 0, 0, 0.01, 1e-4, 0.2},
        {2000, 8000, 8000, 0, -179, 0, 0, 0.02, 1e-4, 0.5},
        {300, 8000, 4000, 45, 45, 0, 0, 0.01, 1e-4, 0.3}, // in phase: a line
        {440, 7000, 7000, 0, 60, 0.3, 0, 0.02, 1e-4, -1},
        {482, 9000, 6364, 0, -45, 0, 200, 0.1, 2e-3, 1.0},
        {150, 3000, 1000, 0, -120, 0.2, 60, 0.3, 5e-3, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hz << " Hz, L " << c.leftPhase << "°");
        const Sine right{c.hz, c.rightPeak, c.rightPhase, c.harmonics, c.harmonics};
        const Sine left{c.hz, c.leftPeak, c.leftPhase, c.harmonics, c.harmonics};
        const XyReadings r = Read(right, left, c.noise);
        ASSERT_TRUE(r.sameFrequency);
        EXPECT_TRUE(r.phaseSteady);
        EXPECT_NEAR(r.commonHz, c.hz, 1e-3);
        const double phase = Wrapped(c.leftPhase - c.rightPhase);
        EXPECT_NEAR(Wrapped(r.phaseDegrees - phase), 0.0, c.phaseBar);
        EXPECT_GT(r.phaseDegrees, -180.0);
        EXPECT_LE(r.phaseDegrees, 180.0);
        const double ratio =
            c.leftPeak * kCalibration.leftFactor / (c.rightPeak * kCalibration.rightFactor);
        EXPECT_NEAR(r.amplitudeRatio / ratio, 1.0, c.ratioBar);
        EXPECT_NEAR(r.ratioDb, 20 * std::log10(ratio), 20 * c.ratioBar);
        EXPECT_NEAR(r.left.rmsMillivolts, c.leftPeak / 2 * kCalibration.leftFactor,
                    c.ratioBar * r.left.rmsMillivolts);
        if (c.figureBar > 0) {
            ASSERT_TRUE(r.figureRead);
            EXPECT_NEAR(r.figureDegrees, std::fabs(phase), c.figureBar);
            // y0 and ymax in millivolts of L's calibration, as on the figure.
            const double yMax = c.leftPeak * kCalibration.leftFactor / std::numbers::sqrt2;
            EXPECT_NEAR(r.yMaxMillivolts / yMax, 1.0, 0.01);
            EXPECT_NEAR(r.y0Millivolts / yMax, std::fabs(std::sin(phase * std::numbers::pi / 180)),
                        0.01);
        }
        EXPECT_FALSE(r.left.clipped || r.right.clipped || r.left.weak || r.right.weak);
    }
}

// Swapped axes: the figure is read with L across, and reads the same |φ|.
TEST_F(XyAnalysisTest, FigureReadsTheSameWithLAcross) {
    const XyReadings r = Read({482, 9000, 0}, {482, 4000, -60}, 0.0, Across::Left);
    ASSERT_TRUE(r.figureRead);
    EXPECT_NEAR(r.figureDegrees, 60.0, 0.2);
    EXPECT_NEAR(r.yMaxMillivolts, 9000 * kCalibration.rightFactor / std::numbers::sqrt2, 0.5);
    EXPECT_NEAR(r.phaseDegrees, -60.0, 0.01);
}

// Two frequencies: each channel's fundamental exactly, and their ratio as a
// fraction when it lies within 0.1 % of one; the figure's turning near one.
TEST_F(XyAnalysisTest, FrequenciesAndTheirFraction) {
    const struct {
        double rightHz, leftHz;
        bool on;
        int p, q;
        bool near;
    } cases[] = {
        {100, 150, true, 3, 2, true},
        {150, 100, true, 2, 3, true},
        {100, 100.05, true, 1, 1, true},
        {100, 100.3, false, 1, 1, true},
        {200, 250, true, 5, 4, true},
        {300, 100, true, 1, 3, true},
        {123, 123.0 * 8 / 7, true, 8, 7, true},
        {100, 700.5, true, 7, 1, true},
        {441, 1000, false, 0, 0, false},
        {100, 233.3333, true, 7, 3, true},
        {400, 50, true, 1, 8, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rightHz << " Hz against " << c.leftHz << " Hz");
        const XyReadings r = Read({c.rightHz, 9000, 0, 0.1}, {c.leftHz, 6000, 20, 0, 0.1});
        ASSERT_TRUE(r.bothPeriodic);
        EXPECT_NEAR(r.right.hz, c.rightHz, 1e-3);
        EXPECT_NEAR(r.left.hz, c.leftHz, 1e-3);
        EXPECT_NEAR(r.ratio, c.leftHz / c.rightHz, 1e-6 * r.ratio);
        EXPECT_EQ(r.onFraction, c.on);
        if (c.p > 0) {
            EXPECT_EQ(r.fraction.p, c.p);
            EXPECT_EQ(r.fraction.q, c.q);
        }
        if (c.near) {
            EXPECT_NEAR(r.turningHz, std::fabs(r.fraction.q * c.leftHz - r.fraction.p * c.rightHz),
                        2e-3);
        } else {
            EXPECT_EQ(r.turningHz, 0.0);
        }
        EXPECT_EQ(r.sameFrequency, c.on && c.p == 1 && c.q == 1);
        // UL/UR of the fundamentals, whatever their frequencies.
        EXPECT_NEAR(r.amplitudeRatio,
                    6000 * kCalibration.leftFactor / (9000 * kCalibration.rightFactor), 1e-4);
    }
}

// A figure that turns (1 : 1 within 0.1 %, yet not one frequency) has no
// one phase: the halves of the block disagree, and the reading says so.
TEST_F(XyAnalysisTest, TurningFigureHasNoSteadyPhase) {
    const XyReadings turning = Read({100, 9000, 0}, {100.05, 9000, 0});
    ASSERT_TRUE(turning.sameFrequency);
    EXPECT_FALSE(turning.phaseSteady);
    EXPECT_NEAR(turning.turningHz, 0.05, 1e-3);
    const XyReadings standing = Read({100, 9000, 0}, {100, 9000, 30});
    EXPECT_TRUE(standing.phaseSteady);
}

// What cannot be read is marked: silence and noise have no fundamental, a
// tiny sine no phase worth the name, a clipped one its samples at full
// scale.
TEST_F(XyAnalysisTest, MarksWhatCannotBeRead) {
    const auto silent = analyser->analyse(
        xysignals::Stereo([](double) { return 0.0; }, Of({100, 9000}), kFrames).data(),
        kCalibration, Across::Right);
    EXPECT_EQ(silent.right.kind, Fundamental::Kind::None);
    EXPECT_TRUE(silent.left.periodic());
    EXPECT_FALSE(silent.bothPeriodic);
    EXPECT_FALSE(silent.sameFrequency);

    const XyReadings weak = Read({100, 9000}, {100, 8, 0}, 0.0);
    EXPECT_TRUE(weak.left.weak || !weak.left.periodic());
    EXPECT_FALSE(weak.right.weak);

    const XyReadings clipped = Read({100, 40000}, {100, 9000});
    EXPECT_TRUE(clipped.right.clipped);
    EXPECT_FALSE(clipped.left.clipped);
    EXPECT_NEAR(clipped.right.peakMillivolts,
                32768 * kCalibration.rightFactor / std::numbers::sqrt2, 0.01);
}

} // namespace
