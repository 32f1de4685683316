// The results of a run, from points on the textbook curves of a lesson's
// circuits: at any spacing of the plan, the maximum, the -3 dB points, the
// bandwidth and Q as the formulas give them.
#include "ResponseSummary.h"
#include "FrequencyPlan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

namespace {

using namespace duoscope;

constexpr double kPi = std::numbers::pi;

ResponsePoint At(double hz, double gainDb) {
    return {.hz = hz, .gainDb = gainDb};
}

// The series RLC circuit: across R (a band-pass) or across C.
struct Rlc {
    double R, L, C;
    double f0() const { return 1 / (2 * kPi * std::sqrt(L * C)); }
    double q() const { return std::sqrt(L / C) / R; }
    std::complex<double> acrossR(double hz) const {
        const std::complex<double> s(0, 2 * kPi * hz);
        return s * R * C / (s * s * L * C + s * R * C + 1.0);
    }
    std::complex<double> acrossC(double hz) const {
        const std::complex<double> s(0, 2 * kPi * hz);
        return 1.0 / (s * s * L * C + s * R * C + 1.0);
    }
};

// The expected results, from the formulas.
struct Expected {
    double maxHz, lowerHz, upperHz;
};

// Across R: the peak at f0, the -3 dB points f0 (√(1 + 1/4Q²) ∓ 1/2Q).
Expected BandPass(const Rlc& c) {
    const double q = c.q(), f0 = c.f0();
    const double root = std::sqrt(1 + 1 / (4 * q * q));
    return {f0, f0 * (root - 1 / (2 * q)), f0 * (root + 1 / (2 * q))};
}

// Across C: in u = (f/f0)², 1/|H|² = u² - (2 - 1/Q²) u + 1, least at
// u_p = 1 - 1/2Q², where it is m = 1/Q² - 1/4Q⁴; twice that at u_p ± √m.
Expected AcrossC(const Rlc& c) {
    const double q = c.q(), f0 = c.f0();
    const double up = 1 - 1 / (2 * q * q);
    const double m = 1 / (q * q) - 1 / (4 * q * q * q * q);
    return {f0 * std::sqrt(up), f0 * std::sqrt(up - std::sqrt(m)),
            f0 * std::sqrt(up + std::sqrt(m))};
}

template <typename H> std::vector<ResponsePoint> OnPlan(const PlanSettings& plan, H h) {
    std::vector<ResponsePoint> points;
    for (const std::int32_t hz : MakePlan(plan))
        points.push_back(At(hz, 20 * std::log10(std::abs(h(hz)))));
    return points;
}

struct ResonanceCase {
    const char* name;
    Rlc circuit;
    bool acrossC;
    int perDecade;
};
void PrintTo(const ResonanceCase& c, std::ostream* os) {
    *os << c.name << (c.acrossC ? " across C, " : " across R, ") << c.perDecade << "/decade";
}

class Resonances : public ::testing::TestWithParam<ResonanceCase> {};
INSTANTIATE_TEST_SUITE_P(Circuits, Resonances, ::testing::ValuesIn([] {
                             std::vector<ResonanceCase> cases;
                             const ResonanceCase circuits[] = {
                                 {"Q 3.2", {100, 0.1, 1e-6}, false, 0},
                                 {"Q 31.6", {10, 0.1, 1e-6}, false, 0},
                                 {"Q 50 at 100 Hz", {12.566, 1.0, 2.533e-6}, false, 0},
                                 {"Q 50 at 12 kHz", {2.0, 1.3263e-3, 132.63e-9}, false, 0},
                             };
                             for (const ResonanceCase& c : circuits)
                                 for (const bool acrossC : {false, true})
                                     for (const int perDecade : {5, 10, 20})
                                         cases.push_back({c.name, c.circuit, acrossC, perDecade});
                             return cases;
                         }()));

// With nothing but the plan's points, however far apart: the second-order
// curve through the few around each result puts it where the formula does.
TEST_P(Resonances, MaximumAndThreeDecibelPointsAtAnySpacing) {
    const ResonanceCase& c = GetParam();
    const Rlc rlc = c.circuit;
    const PlanSettings plan{.fromHz = 20, .toHz = 20000, .pointsPerDecade = c.perDecade};
    const auto points = c.acrossC ? OnPlan(plan, [&](double f) { return rlc.acrossC(f); })
                                  : OnPlan(plan, [&](double f) { return rlc.acrossR(f); });
    const Expected e = c.acrossC ? AcrossC(rlc) : BandPass(rlc);
    const ResponseSummary s = Summarize(points);
    ASSERT_EQ(s.shape, ResponseShape::BandPass);
    EXPECT_EQ(s.maxPlace, MaxPlace::Inside);
    EXPECT_NEAR(s.maxHz.value, e.maxHz, 0.002 * e.maxHz);
    const double peak = c.acrossC ? std::abs(rlc.acrossC(e.maxHz)) : 1.0;
    EXPECT_NEAR(s.maxGainDb.value, 20 * std::log10(peak), 0.01);
    ASSERT_EQ(s.lower.where, LevelCrossing::Inside);
    ASSERT_EQ(s.upper.where, LevelCrossing::Inside);
    EXPECT_NEAR(s.lower.hz.value, e.lowerHz, 0.002 * e.lowerHz);
    EXPECT_NEAR(s.upper.hz.value, e.upperHz, 0.002 * e.upperHz);
    ASSERT_TRUE(s.bandwidthHz && s.q);
    const double bandwidth = e.upperHz - e.lowerHz;
    EXPECT_NEAR(s.bandwidthHz->value, bandwidth, 0.01 * bandwidth);
    // Across R, Q is (1/R)√(L/C) itself.
    const double q = c.acrossC ? e.maxHz / bandwidth : rlc.q();
    EXPECT_NEAR(s.q->value, q, 0.01 * q);
}

struct CornerCase {
    const char* name;
    bool low;
    double R, C;
    int fromHz, toHz;
    LevelCrossing::Where where;
    bool passbandBeyond;
};
void PrintTo(const CornerCase& c, std::ostream* os) {
    *os << c.name;
}

class Corners : public ::testing::TestWithParam<CornerCase> {};
INSTANTIATE_TEST_SUITE_P(
    RcCircuits, Corners,
    ::testing::Values(CornerCase{"low-pass at 482 Hz", true, 1e3, 330e-9, 20, 20000,
                                 LevelCrossing::Inside, false},
                      // Its 20 Hz point already 0.68 dB down: the passband lies below.
                      CornerCase{"low-pass at 48.2 Hz", true, 10e3, 330e-9, 20, 20000,
                                 LevelCrossing::Inside, true},
                      CornerCase{"low-pass at 482 Hz from 1 kHz", true, 1e3, 330e-9, 1000, 20000,
                                 LevelCrossing::BelowRange, true},
                      CornerCase{"low-pass at 482 Hz up to 200 Hz", true, 1e3, 330e-9, 20, 200,
                                 LevelCrossing::AboveRange, false},
                      CornerCase{"high-pass at 482 Hz", false, 1e3, 330e-9, 20, 20000,
                                 LevelCrossing::Inside, false},
                      CornerCase{"high-pass at 482 Hz up to 200 Hz", false, 1e3, 330e-9, 20, 200,
                                 LevelCrossing::AboveRange, true},
                      CornerCase{"high-pass at 482 Hz from 1 kHz", false, 1e3, 330e-9, 1000, 20000,
                                 LevelCrossing::BelowRange, false}));

// The corner lies 3 dB below the passband, not below the highest point:
// where the range leaves the passband out, the first-order curve through
// the points at its end tells it; a corner the curve never reaches in the
// range lies beyond it.
TEST_P(Corners, MeasuredFromThePassband) {
    const CornerCase& c = GetParam();
    const double tau = c.R * c.C;
    const auto h = [&](double hz) {
        const std::complex<double> s(0, 2 * kPi * hz * tau);
        return c.low ? 1.0 / (1.0 + s) : s / (1.0 + s);
    };
    for (const int perDecade : {5, 10, 20}) {
        SCOPED_TRACE(perDecade);
        const auto points =
            OnPlan({.fromHz = c.fromHz, .toHz = c.toHz, .pointsPerDecade = perDecade}, h);
        const ResponseSummary s = Summarize(points);
        EXPECT_EQ(s.shape, c.low ? ResponseShape::LowPass : ResponseShape::HighPass);
        EXPECT_EQ(s.maxPlace, c.low ? MaxPlace::LowEnd : MaxPlace::HighEnd);
        ASSERT_TRUE(s.passbandDb);
        EXPECT_NEAR(s.passbandDb->value, 0, 0.005);
        EXPECT_EQ(s.passbandBeyond, c.passbandBeyond);
        EXPECT_EQ(s.corner().where, c.where);
        if (c.where == LevelCrossing::Inside) {
            const double corner = 1 / (2 * kPi * tau);
            EXPECT_NEAR(s.corner().hz.value, corner, 0.002 * corner);
        }
        EXPECT_FALSE(s.q);
    }
}

// During a run the curve so far names no kind of filter: the first points
// of a band-pass rise as a high-pass would.
TEST(ResponseSummary, NoKindOfFilterUntilTheRunIsComplete) {
    const Rlc rlc{100, 0.1, 1e-6};
    auto points = OnPlan({.fromHz = 20, .toHz = 20000, .pointsPerDecade = 10},
                         [&](double f) { return rlc.acrossR(f); });
    for (const std::size_t n : {std::size_t{3}, std::size_t{12}, std::size_t{16}, points.size()}) {
        SCOPED_TRACE(n);
        const ResponseSummary interim = Summarize(std::span(points).first(n), false);
        EXPECT_FALSE(interim.complete);
        EXPECT_EQ(interim.shape, ResponseShape::Other);
    }
    // Nor would its first three points make it a high-pass once complete:
    // they rise as no first-order curve does, and no passband is known.
    const ResponseSummary three = Summarize(std::span(points).first(3), true);
    EXPECT_EQ(three.shape, ResponseShape::Other);
    EXPECT_FALSE(three.passbandDb);
    EXPECT_EQ(three.lower.where, LevelCrossing::Unknown);
    EXPECT_EQ(Summarize(points, true).shape, ResponseShape::BandPass);
}

TEST(ResponseSummary, NoCrossingNoCornerAndGapsPassedOver) {
    const std::vector<ResponsePoint> flat{At(100, -1), At(200, NAN), At(400, -0.5), At(800, -2)};
    const ResponseSummary s = Summarize(flat);
    EXPECT_EQ(s.lower.where, LevelCrossing::BelowRange);
    EXPECT_EQ(s.upper.where, LevelCrossing::AboveRange);
    EXPECT_EQ(s.shape, ResponseShape::Other);
    EXPECT_FALSE(s.q);
    EXPECT_TRUE(Summarize(std::vector<ResponsePoint>{At(100, NAN)}).empty);
    EXPECT_TRUE(Summarize({}).empty);
    // The points' marks are counted, whatever their gain.
    std::vector<ResponsePoint> marked{At(100, -1), At(200, NAN), At(400, -3)};
    marked[0].overloaded = marked[1].overloaded = true;
    marked[1].unsettled = true;
    marked[2].added = true;
    const ResponseSummary m = Summarize(marked);
    EXPECT_EQ(m.overloadedPoints, 2);
    EXPECT_EQ(m.unsettledPoints, 1);
    EXPECT_EQ(m.addedPoints, 1);
}

// Points with noise of a known standard uncertainty: f_max, the -3 dB
// points and Q lie within twice their own uncertainty of the formula in
// at least nine runs of ten.
TEST(ResponseSummary, ResultsUncertaintiesCoverTheirErrors) {
    const Rlc rlc{100, 0.1, 1e-6};
    const Expected e = BandPass(rlc);
    std::mt19937 random(7);
    std::normal_distribution<double> gauss;
    const int runs = 200;
    int maxIn = 0, lowerIn = 0, upperIn = 0, qIn = 0;
    for (int run = 0; run < runs; ++run) {
        std::vector<ResponsePoint> points;
        for (const std::int32_t hz :
             MakePlan({.fromHz = 100, .toHz = 2000, .pointsPerDecade = 20})) {
            const double u = 0.02;
            ResponsePoint p =
                At(hz, 20 * std::log10(std::abs(rlc.acrossR(hz))) + u * gauss(random));
            p.gainUncertaintyDb = u;
            points.push_back(p);
        }
        const ResponseSummary s = Summarize(points);
        ASSERT_TRUE(s.q);
        ASSERT_GT(s.q->uncertainty, 0);
        maxIn += std::fabs(s.maxHz.value - e.maxHz) <= 2 * s.maxHz.uncertainty;
        lowerIn += std::fabs(s.lower.hz.value - e.lowerHz) <= 2 * s.lower.hz.uncertainty;
        upperIn += std::fabs(s.upper.hz.value - e.upperHz) <= 2 * s.upper.hz.uncertainty;
        qIn += std::fabs(s.q->value - rlc.q()) <= 2 * s.q->uncertainty;
    }
    EXPECT_GE(maxIn, runs * 9 / 10);
    EXPECT_GE(lowerIn, runs * 9 / 10);
    EXPECT_GE(upperIn, runs * 9 / 10);
    EXPECT_GE(qIn, runs * 9 / 10);
}

} // namespace
