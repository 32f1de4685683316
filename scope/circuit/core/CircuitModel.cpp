#include "CircuitModel.h"

#include "MatrixExponential.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kT = 1.0 / CircuitModel::kSampleRate;
constexpr int kSpan = CircuitModel::kSpan;
constexpr int kTerms = bandlimited::kTerms;

// x' = Ax + Bu, y = Cx + Du.
struct StateEquations {
    int order = 0;
    double a[2][2] = {};
    double b[2] = {};
    double c[2] = {};
    double d = 1.0;
};

StateEquations EquationsOf(const Circuit& circuit) {
    const CircuitValues& v = circuit.values;
    StateEquations e;
    switch (circuit.kind) {
    case CircuitKind::Wire:
        break;
    case CircuitKind::RcLowPass:
    case CircuitKind::RcHighPass: {
        // x: the voltage across C.
        const double tau = v.R * v.C;
        e.order = 1;
        e.a[0][0] = -1.0 / tau;
        e.b[0] = 1.0 / tau;
        const bool low = circuit.kind == CircuitKind::RcLowPass;
        e.c[0] = low ? 1.0 : -1.0;
        e.d = low ? 0.0 : 1.0;
        break;
    }
    case CircuitKind::RlcR:
    case CircuitKind::RlcC: {
        // x: the voltage across C and the current times √(L/C), both in
        // volts, so that A is ω0 times a matrix of order 1.
        const double w0 = 1.0 / std::sqrt(v.L * v.C);
        const double q = std::sqrt(v.L / v.C) / v.R;
        e.order = 2;
        e.a[0][1] = w0;
        e.a[1][0] = -w0;
        e.a[1][1] = -w0 / q;
        e.b[1] = w0;
        if (circuit.kind == CircuitKind::RlcC)
            e.c[0] = 1.0;
        else
            e.c[1] = 1.0 / q;
        e.d = 0.0;
        break;
    }
    }
    return e;
}

} // namespace

CircuitModel::CircuitModel(const Circuit& circuit)
    : circuit_(InRange(circuit) ? circuit : Circuit{}) {
    const StateEquations e = EquationsOf(circuit_);
    order_ = e.order;
    d_ = e.d;
    if (order_ == 0)
        return;
    const int n = order_;
    // exp of [[A T, B T, 0], [0, J]] with J the shift of size kTerms: the top
    // right block's column q is φ_{q+1}(AT) B T, and
    //   ∫₀ᵀ e^{A(T-τ)} B (τ/T)^q dτ = q! φ_{q+1}(AT) B T;
    // the top left block is e^{AT}, here less I.
    SmallMatrix z(n + kTerms);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            z(i, j) = e.a[i][j] * kT;
        z(i, n) = e.b[i] * kT;
    }
    for (int k = 0; k + 1 < kTerms; ++k)
        z(n + k, n + k + 1) = 1.0;
    const SmallMatrix ez = ExponentialMinusIdentity(z);

    std::array<std::array<double, 2>, kTerms> moment{};
    double factorial = 1.0;
    for (int q = 0; q < kTerms; ++q) {
        if (q > 0)
            factorial *= q;
        for (int i = 0; i < n; ++i)
            moment[q][i] = factorial * ez(i, n + q);
    }
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            f_[i][j] = ez(i, j);
        c_[i] = e.c[i];
    }
    const bandlimited::Weights& weights = bandlimited::InputWeights();
    for (int i = 0; i < kSpan; ++i)
        for (int q = 0; q < kTerms; ++q)
            for (int r = 0; r < n; ++r)
                g_[i][r] += weights[i][q] * moment[q][r];
}

std::complex<double> CircuitModel::Response(double hz) const {
    if (order_ == 0)
        return 1.0;
    using C = std::complex<double>;
    const double w = 2.0 * std::numbers::pi * hz * kT;
    // X(z) (I - (I + F) z⁻¹) = Σ g[i] z^(i - kHalfSpan) U(z)
    C g[2] = {0.0, 0.0};
    for (int i = 0; i < kSpan; ++i) {
        const C zi = std::polar(1.0, w * (i - kHalfSpan));
        g[0] += g_[i][0] * zi;
        g[1] += g_[i][1] * zi;
    }
    // I - (I + F) z⁻¹ = (1 - z⁻¹) I - F z⁻¹, with 1 - z⁻¹ written so that it
    // keeps its precision at low frequencies.
    const C back = std::polar(1.0, -w);
    const double half = std::sin(w / 2);
    const C step(2.0 * half * half, std::sin(w));
    const C m00 = step - f_[0][0] * back, m01 = -f_[0][1] * back;
    const C m10 = -f_[1][0] * back, m11 = step - f_[1][1] * back;
    C x0, x1;
    if (order_ == 1) {
        x0 = g[0] / m00;
        x1 = 0.0;
    } else {
        const C det = m00 * m11 - m01 * m10;
        x0 = (m11 * g[0] - m01 * g[1]) / det;
        x1 = (m00 * g[1] - m10 * g[0]) / det;
    }
    return c_[0] * x0 + c_[1] * x1 + d_;
}

void CircuitModel::Reset() {
    state_ = {};
    history_ = {};
    head_ = 0;
    last_ = 0.0;
}
