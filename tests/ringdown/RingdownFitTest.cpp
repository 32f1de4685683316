// The fit on ring-downs of known values, with noise and an offset, and
// the quantities derived from it.
#include "RingdownFit.h"
#include "GaussianNoise.h"
#include "RingdownResults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace duoscope;

constexpr double kRate = 44100;

struct Ring {
    double amplitude, tau, fd, phase, offset, noise;
    int samples;
};

std::vector<double> Make(const Ring& r) {
    GaussianNoise noise(7);
    std::vector<double> y(static_cast<std::size_t>(r.samples));
    for (int k = 0; k < r.samples; ++k) {
        const double t = (k + 0.5) / kRate;
        const double e = r.amplitude * std::exp(-t / r.tau);
        y[static_cast<std::size_t>(k)] =
            r.offset + (r.fd > 0 ? e * std::cos(2 * std::numbers::pi * r.fd * t + r.phase) : e) +
            r.noise * noise.NextPair().first;
    }
    return y;
}

class FitCases : public ::testing::TestWithParam<Ring> {};

INSTANTIATE_TEST_SUITE_P(Synthetic, FitCases,
                         ::testing::Values(
                             // The default RLC (Q 3.2), clean and with noise at 2 % of A.
                             Ring{1000, 2e-3, 477.5, 0.3, 0, 0, 2205},
                             Ring{1000, 2e-3, 477.5, -1.2, 250, 20, 2205},
                             // Q 50 at 500 Hz over a half period of 50 ms, an offset of −300.
                             Ring{800, 31.8e-3, 499.9, 2.0, -300, 4, 2205},
                             // Q 2 at 2 kHz, noisy.
                             Ring{2000, 0.318e-3, 1936, 0.0, 0, 3, 441},
                             // RC: a decay without oscillation, rising or falling, with an offset.
                             Ring{-1500, 0.33e-3, 0, 0, 1500, 0, 441},
                             Ring{900, 5e-3, 0, 0, -40, 9, 4410}));

TEST_P(FitCases, FindsTheValuesItWasMadeOf) {
    const Ring r = GetParam();
    const RingdownFit fit = FitRingdown(Make(r));
    ASSERT_TRUE(fit.ok);
    EXPECT_EQ(fit.oscillates, r.fd > 0);
    // Within 4 standard uncertainties, and the uncertainty no larger than
    // the noise allows.
    const auto near = [](double got, double want, double u, double rel) {
        EXPECT_NEAR(got, want, std::max(4 * u, rel * std::fabs(want)))
            << "u " << u << " want " << want;
        EXPECT_LT(u, 0.02 * std::fabs(want) + 1e-12);
    };
    near(fit.tau, r.tau, fit.uTau, 1e-6);
    near(fit.amplitude, r.amplitude, fit.uAmplitude, 1e-5);
    EXPECT_NEAR(fit.offset, r.offset, std::max(4 * fit.uOffset, 1e-4));
    if (r.fd > 0) {
        near(fit.fd, r.fd, fit.uFd, 1e-6);
        EXPECT_NEAR(std::remainder(fit.phase - r.phase, 2 * std::numbers::pi), 0,
                    std::max(4 * fit.uPhase, 1e-5));
    }
    if (r.noise > 0) {
        EXPECT_NEAR(fit.residual, r.noise, 0.2 * r.noise);
        EXPECT_GT(fit.uTau, 0);
    }
}

TEST(RingdownFit, EndsWhereTheRingSinksIntoTheNoise) {
    // τ = 2 ms and noise at 1 % of A: above 3σ for ln(100/3) τ = 7 ms.
    const auto y = Make({1000, 2e-3, 500, 0, 0, 10, 22050});
    const RingdownFit fit = FitRingdown(y);
    ASSERT_TRUE(fit.ok);
    EXPECT_EQ(fit.first, 16);
    EXPECT_NEAR(fit.last / kRate, 2e-3 * std::log(1000.0 / 30), 1e-3);
}

TEST(RingdownFit, NothingAboveTheNoiseIsNoFit) {
    EXPECT_FALSE(FitRingdown(Make({0, 1e-3, 0, 0, 5, 3, 2205})).ok);
    EXPECT_FALSE(FitRingdown(std::vector<double>(2205, 12.5)).ok);
    EXPECT_FALSE(FitRingdown(std::vector<double>(10, 1.0)).ok);
}

TEST(RingdownResults, DerivedQuantitiesFollowTheFit) {
    RingdownFit fit;
    fit.ok = fit.oscillates = true;
    fit.fd = 477.46;
    fit.tau = 2e-3;
    fit.uFd = 0.05;
    fit.uTau = 1e-6;
    const RingdownResults r = ResultsOf(fit);
    ASSERT_TRUE(r.ok);
    const double f0 = std::sqrt(477.46 * 477.46 + std::pow(1 / (2 * std::numbers::pi * 2e-3), 2));
    EXPECT_DOUBLE_EQ(r.f0.value, f0);
    EXPECT_DOUBLE_EQ(r.q.value, std::numbers::pi * f0 * 2e-3);
    EXPECT_DOUBLE_EQ(r.decrement.value, 1 / (477.46 * 2e-3));
    // δ's relative uncertainty is fd's and τ's in quadrature.
    EXPECT_NEAR(r.decrement.u / r.decrement.value, std::hypot(0.05 / 477.46, 1e-6 / 2e-3), 1e-12);
    // Q's uncertainty by finite differences of the formula.
    const auto q = [](double fd, double tau) {
        return std::numbers::pi * tau *
               std::sqrt(fd * fd + std::pow(1 / (2 * std::numbers::pi * tau), 2));
    };
    const double dFd = (q(477.46 + 1e-4, 2e-3) - q(477.46 - 1e-4, 2e-3)) / 2e-4;
    const double dTau = (q(477.46, 2e-3 + 1e-10) - q(477.46, 2e-3 - 1e-10)) / 2e-10;
    EXPECT_NEAR(r.q.u, std::hypot(dFd * 0.05, dTau * 1e-6), 1e-6 * r.q.u);
    EXPECT_EQ(UncertainText(r.fd, "Hz"), "477,460 ± 0,050 Hz");
    EXPECT_EQ(UncertainText({-0.01234, 0.0021}, "ms"), "\u22120,0123 ± 0,0021 ms");
}

} // namespace
