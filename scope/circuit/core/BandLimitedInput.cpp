#include "BandLimitedInput.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace bandlimited {

namespace {

// The window's shape: about 80 dB of stop band for its length.
constexpr double kBeta = 8.0;

double BesselI0(double x) {
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 200 && term > 1e-18 * sum; ++k) {
        const double h = x / (2.0 * k);
        term *= h * h;
        sum += term;
    }
    return sum;
}

// The share of a sample `x` samples away.
double Kernel(double x) {
    const double r = x / kHalfSpan;
    if (std::fabs(r) >= 1.0)
        return 0.0;
    const double window = BesselI0(kBeta * std::sqrt(1.0 - r * r)) / BesselI0(kBeta);
    const double sinc = x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
    return window * sinc;
}

// Solves v c = b for the coefficients of a polynomial through the nodes,
// by Gaussian elimination with partial pivoting.
std::array<double, kTerms> Solve(std::array<std::array<double, kTerms>, kTerms> v,
                                 std::array<double, kTerms> b) {
    for (int c = 0; c < kTerms; ++c) {
        int pivot = c;
        for (int r = c + 1; r < kTerms; ++r)
            if (std::fabs(v[r][c]) > std::fabs(v[pivot][c]))
                pivot = r;
        std::swap(v[c], v[pivot]);
        std::swap(b[c], b[pivot]);
        for (int r = c + 1; r < kTerms; ++r) {
            const double f = v[r][c] / v[c][c];
            for (int j = c; j < kTerms; ++j)
                v[r][j] -= f * v[c][j];
            b[r] -= f * b[c];
        }
    }
    std::array<double, kTerms> x{};
    for (int r = kTerms - 1; r >= 0; --r) {
        double s = b[r];
        for (int j = r + 1; j < kTerms; ++j)
            s -= v[r][j] * x[j];
        x[r] = s / v[r][r];
    }
    return x;
}

Weights Make() {
    // Chebyshev-Lobatto nodes on [0, 1]: the ends are the samples themselves.
    std::array<double, kTerms> nodes{};
    for (int j = 0; j < kTerms; ++j)
        nodes[j] = 0.5 - 0.5 * std::cos(std::numbers::pi * j / (kTerms - 1));
    std::array<std::array<double, kTerms>, kTerms> vandermonde{};
    for (int j = 0; j < kTerms; ++j) {
        double p = 1.0;
        for (int q = 0; q < kTerms; ++q, p *= nodes[j])
            vandermonde[j][q] = p;
    }
    // Each sample's share at each node, scaled so that the shares add up to 1.
    std::array<std::array<double, kTerms>, kSpan> share{};
    for (int j = 0; j < kTerms; ++j) {
        double sum = 0.0;
        for (int i = 0; i < kSpan; ++i) {
            share[i][j] = Kernel(nodes[j] - (i - (kHalfSpan - 1)));
            sum += share[i][j];
        }
        for (int i = 0; i < kSpan; ++i)
            share[i][j] /= sum;
    }
    Weights w{};
    for (int i = 0; i < kSpan; ++i)
        w[i] = Solve(vandermonde, share[i]);
    return w;
}

} // namespace

const Weights& InputWeights() {
    static const Weights weights = Make();
    return weights;
}

} // namespace bandlimited
