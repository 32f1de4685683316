/*
 * Writes the circuit's output after an edge as a final value plus one exponential per pole, with
 * poles and residues worked out once in the constructor so that at() only sums them.
 */
#include "StepResponse.h"

#include <cmath>

namespace duoscope {

StepResponse::StepResponse(const Circuit& circuit, double halfPeriod) {
    const CircuitValues& v = circuit.values;
    using C = std::complex<double>;
    // The unit step's transient from the residues of H(s)/s at the poles,
    // doubled for a step from −1 to +1.
    switch (circuit.kind) {
    case CircuitKind::Wire:
        final_ = 1;
        break;
    case CircuitKind::RcLowPass:
    case CircuitKind::RcHighPass: {
        const bool low = circuit.kind == CircuitKind::RcLowPass;
        final_ = low ? 1 : 0;
        poles_ = 1;
        pole_[0] = -1 / (v.R * v.C);
        residue_[0] = low ? -2.0 : 2.0;
        break;
    }
    case CircuitKind::RlcR:
    case CircuitKind::RlcC: {
        const double alpha = v.R / (2 * v.L);
        const double w0sq = 1 / (v.L * v.C);
        const C root = std::sqrt(C(alpha * alpha - w0sq, 0));
        // Critical damping has one double pole; a hair off it, two.
        const C spread = std::abs(root) > 1e-9 * alpha ? root : C(1e-9 * alpha, 0);
        const C p1 = -alpha + spread, p2 = -alpha - spread;
        poles_ = 2;
        pole_ = {p1, p2};
        if (circuit.kind == CircuitKind::RlcC) {
            final_ = 1;
            residue_ = {2 * w0sq / (p1 * (p1 - p2)), 2 * w0sq / (p2 * (p2 - p1))};
        } else {
            final_ = 0;
            const double rl = v.R / v.L;
            residue_ = {2 * rl / (p1 - p2), 2 * rl / (p2 - p1)};
        }
        break;
    }
    }
    // Earlier edges alternate in sign, so each term is the series 1 − e^(pT) + e^(2pT) − …, which
    // sums to 1/(1 + e^(pT)). For an RC low-pass with T = RC the residue −2 becomes −1.462, and
    // the output runs from −0.462 to 0.462.
    if (halfPeriod > 0)
        for (int i = 0; i < poles_; ++i)
            residue_[i] /= 1.0 + std::exp(pole_[i] * halfPeriod);
}

double StepResponse::at(double t) const {
    std::complex<double> sum = final_;
    for (int i = 0; i < poles_; ++i)
        sum += residue_[i] * std::exp(pole_[i] * t);
    // Below critical damping the poles are a conjugate pair, and the imaginary parts cancel.
    return sum.real();
}

} // namespace duoscope
