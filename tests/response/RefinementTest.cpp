// Where a run adds points: near the results that the points so far do not
// yet pin down, once the plan has passed them, at most twelve of them.
#include "CurveFit.h"
#include "FrequencyPlan.h"
#include "OverloadedPoints.h"
#include "PointSettling.h"
#include "ResponseRefinement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace {

using namespace duoscope;

constexpr double kPi = std::numbers::pi;

// Across R of R = 10 Ω, L = 100 mH, C = 1 µF: f0 503.29 Hz, Q 31.6, the
// -3 dB points at 495.40 and 511.31 Hz.
double Gain(double hz) {
    const std::complex<double> s(0, 2 * kPi * hz);
    return 20 *
           std::log10(std::abs(s * 10.0 * 1e-6 / (s * s * 0.1 * 1e-6 + s * 10.0 * 1e-6 + 1.0)));
}
constexpr double kF0 = 503.2921, kLower = 495.3971, kUpper = 511.3131;

std::vector<ResponsePoint> Measured(const std::vector<double>& hz) {
    std::vector<ResponsePoint> points;
    for (const double f : hz)
        points.push_back({.hz = f, .gainDb = Gain(f)});
    return points;
}

std::vector<double> Plan(int upTo) {
    std::vector<double> hz;
    for (const std::int32_t f : MakePlan({.fromHz = 20, .toHz = 20000, .pointsPerDecade = 10}))
        if (f <= upTo)
            hz.push_back(f);
    return hz;
}

TEST(Refinement, AddsAPointAtEachResultOnceThePlanHasPassedIt) {
    // Up to 502 Hz: the peak not yet passed, nothing added.
    const auto before = Measured(Plan(502));
    EXPECT_TRUE(PointsToAdd({before, {}, 20, 20000, false, 0}).empty());
    // Past the upper -3 dB point: the maximum and both points at once,
    // where the formula has them.
    const auto past = Measured(Plan(632));
    const std::vector<double> add = PointsToAdd({past, {}, 20, 20000, false, 0});
    ASSERT_EQ(add.size(), 3u);
    EXPECT_NEAR(add[0], kF0, 0.0005 * kF0);
    EXPECT_NEAR(add[1], kLower, 0.0005 * kLower);
    EXPECT_NEAR(add[2], kUpper, 0.0005 * kUpper);
    for (const double hz : add)
        EXPECT_EQ(hz, std::round(hz * 1000) / 1000); // thousandths of a hertz
    // On their way: not asked for again.
    EXPECT_TRUE(PointsToAdd({past, add, 20, 20000, false, 3}).empty());
    // Measured: known.
    std::vector<double> all = Plan(632);
    all.insert(all.end(), add.begin(), add.end());
    std::sort(all.begin(), all.end());
    EXPECT_TRUE(PointsToAdd({Measured(all), {}, 20, 20000, false, 3}).empty());
}

TEST(Refinement, NeverMoreThanTwelveNorOutsideThePlan) {
    const auto past = Measured(Plan(632));
    EXPECT_EQ(PointsToAdd({past, {}, 20, 20000, false, 11}).size(), 1u);
    EXPECT_TRUE(PointsToAdd({past, {}, 20, 20000, false, 12}).empty());
    // A plan from 500 Hz leaves the lower point out.
    std::vector<double> from500{500, 502, 632, 796};
    const auto add = PointsToAdd({Measured(from500), {}, 500, 20000, true, 0});
    for (const double hz : add)
        EXPECT_GE(hz, 500);
}

// A high-pass's passband is at the top of the range: its corner is taken
// up only once the plan is done.
TEST(Refinement, HighPassCornerWaitsForThePlansEnd) {
    std::vector<ResponsePoint> points;
    for (const std::int32_t f : MakePlan({.fromHz = 20, .toHz = 20000, .pointsPerDecade = 5})) {
        const std::complex<double> s(0, f / 482.29);
        points.push_back(
            {.hz = static_cast<double>(f), .gainDb = 20 * std::log10(std::abs(s / (1.0 + s)))});
    }
    EXPECT_TRUE(PointsToAdd({points, {}, 20, 20000, false, 0}).empty());
    const auto add = PointsToAdd({points, {}, 20, 20000, true, 0});
    ASSERT_EQ(add.size(), 1u);
    EXPECT_NEAR(add[0], 482.29, 0.002 * 482.29);
}

// The curves through three points each: exact for their own circuits,
// their peaks and their levels where the formulas put them.
TEST(CurveFit, SecondOrderCurvesThroughTheirPoints) {
    // Across C of Q 3.16: the peak at f0·√(1 - 1/2Q²) = 490.55 Hz.
    const auto acrossC = [](double hz) {
        const std::complex<double> s(0, 2 * kPi * hz);
        return 20 * std::log10(std::abs(1.0 / (s * s * 0.1 * 1e-6 + s * 100.0 * 1e-6 + 1.0)));
    };
    std::vector<ResponsePoint> c;
    for (const double hz : {300.0, 450.0, 700.0, 1000.0})
        c.push_back({.hz = hz, .gainDb = acrossC(hz)});
    const auto low = BestCurve(c, CurveModel::BandPass);
    ASSERT_TRUE(low);
    EXPECT_EQ(low->model, CurveModel::LowPass);
    const double f0 = 1 / (2 * kPi * std::sqrt(0.1 * 1e-6));
    EXPECT_NEAR(*low->peakHz(), f0 * std::sqrt(1 - 1 / (2 * 10.0)), 1e-6);
    const auto band = FitCurve(CurveModel::BandPass, Measured({300, 450, 700}));
    ASSERT_TRUE(band);
    EXPECT_NEAR(*band->peakHz(), kF0, 1e-3);
    EXPECT_NEAR(*band->levelHz(-3.0102999566, 300, kF0), kLower, 1e-3);
    EXPECT_NEAR(*band->levelHz(-3.0102999566, kF0, 700), kUpper, 1e-3);
    EXPECT_FALSE(band->levelHz(-3.0102999566, 600, 700));
    // An RC low-pass: a + b·x², no peak; its corner.
    std::vector<ResponsePoint> rc;
    for (const double hz : {20.0, 25.0, 32.0})
        rc.push_back({.hz = hz, .gainDb = -10 * std::log10(1 + std::pow(hz / 48.229, 2))});
    const auto first = FitCurve(CurveModel::FirstOrderLowPass, rc);
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->c[0], 1, 1e-6);
    EXPECT_FALSE(first->peakHz());
    EXPECT_NEAR(*first->levelHz(-3.0102999566, 20, 1000), 48.229, 1e-3);
    EXPECT_FALSE(FitCurve(CurveModel::BandPass, Measured({300, 450})));
}

// Two windows agree when they differ by no more than the bar beyond their
// noise, and what the fit leaves stays as strong; a ringing that fades
// between them does not.
TEST(PointSettling, WindowsAgreeOrNot) {
    const auto window = [](double peak, double residual) {
        StereoPhasors s;
        s.right = 9000;
        s.left = std::polar(peak, -0.3);
        s.frames = 4410;
        s.periods = 100;
        s.rightResidual = 1;
        s.leftResidual = residual;
        PointAverage a(Reference::Right);
        a.add(s);
        return a;
    };
    const Calibration same{1, 1};
    // 0.005 dB apart, with little noise: settled.
    EXPECT_TRUE(CheckSettling(window(3000, 0.5), window(3001.7, 0.5), 1000, same).settled);
    // 0.05 dB apart: not; its uncertainty holds the change.
    const SettlingCheck apart = CheckSettling(window(3000, 0.5), window(3017.4, 0.5), 1000, same);
    EXPECT_FALSE(apart.settled);
    EXPECT_TRUE(apart.point.unsettled);
    EXPECT_GT(apart.point.gainUncertaintyDb, 0.05 / std::sqrt(3.0) * 0.9);
    // The same 0.05 dB within noise of 300 counts: settled, and the
    // uncertainty is the noise's.
    const SettlingCheck noisy = CheckSettling(window(3000, 300), window(3017.4, 300), 1000, same);
    EXPECT_TRUE(noisy.settled);
    EXPECT_NEAR(noisy.point.gainUncertaintyDb,
                20 / std::log(10.0) * 300 * std::sqrt(2 * 2 * 4410.0) / 8820 / 3008.7, 0.002);
    // What the fit leaves halves from one window to the next: still ringing.
    EXPECT_FALSE(CheckSettling(window(3000, 300), window(3000, 150), 1000, same).settled);
}

// The amplitude that puts the loudest overloaded point at half scale.
TEST(OverloadedPoints, AmplitudeForHalfScale) {
    std::vector<ResponsePoint> points(3);
    EXPECT_EQ(AmplitudeForOverloaded(points, 9000), 9000);
    points[1].overloaded = true;
    points[1].overloadPeakCounts = 65534;
    points[2].overloaded = true;
    points[2].overloadPeakCounts = 40000;
    EXPECT_EQ(AmplitudeForOverloaded(points, 9000), 2250);
    points[1].overloadPeakCounts = 1e9;
    EXPECT_EQ(AmplitudeForOverloaded(points, 9000), 1);
}

} // namespace
