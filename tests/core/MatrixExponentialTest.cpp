#include "MatrixExponential.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A rotation, a nilpotent shift (whose exponential is the Taylor series
// itself) and a stiff decay next to a slow one, whose e^x - 1 keeps every
// digit.
TEST(MatrixExponential, KnownExponentials) {
    SmallMatrix rotation(2);
    rotation(0, 1) = 700.0;
    rotation(1, 0) = -700.0;
    const SmallMatrix r = ExponentialMinusIdentity(rotation);
    EXPECT_NEAR(r(0, 0), std::cos(700.0) - 1.0, 1e-11);
    EXPECT_NEAR(r(0, 1), std::sin(700.0), 1e-11);
    EXPECT_NEAR(r(1, 0), -std::sin(700.0), 1e-11);
    EXPECT_NEAR(r(1, 1), std::cos(700.0) - 1.0, 1e-11);

    SmallMatrix shift(18);
    for (int k = 0; k + 1 < 18; ++k)
        shift(k, k + 1) = 1.0;
    const SmallMatrix s = ExponentialMinusIdentity(shift);
    double factorial = 1.0;
    for (int k = 1; k < 18; ++k) {
        factorial *= k;
        EXPECT_NEAR(s(0, k) * factorial, 1.0, 1e-13) << k;
        EXPECT_EQ(s(k, 0), 0.0) << k;
    }
    EXPECT_EQ(s(0, 0), 0.0);

    SmallMatrix stiff(2);
    stiff(0, 0) = -1e8;
    stiff(1, 1) = -1e-6;
    stiff(0, 1) = 1.0;
    const SmallMatrix d = ExponentialMinusIdentity(stiff);
    EXPECT_EQ(d(0, 0), -1.0);
    EXPECT_NEAR(d(1, 1), std::expm1(-1e-6), 1e-15 * 1e-6);
    // ∫₀¹ e^(-1e8 (1-t)) e^(-1e-6 t) dt
    EXPECT_NEAR(d(0, 1), (std::exp(-1e-6) - std::exp(-1e8)) / (1e8 - 1e-6), 1e-14 * 1e-8);
    EXPECT_EQ(d(1, 0), 0.0);
}

} // namespace
