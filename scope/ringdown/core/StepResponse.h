#pragma once

#include "Circuit.h"

#include <array>
#include <complex>

namespace duoscope {

// The analog circuit's output, as on the blackboard, for an input that
// steps from −1 to +1 at t = 0: once after a long rest (a single step), or
// in the steady state of a square wave that steps every `halfPeriod`
// seconds, where the rings of earlier edges still sound.
//   RC low-pass: 1 − 2·e^(−t/RC), RC high-pass: 2·e^(−t/RC);
//   series RLC across C: 1 − 2·e^(−t/τ)·(cos ωd·t + sin ωd·t/(ωd·τ)),
//   across R: (4/(ωd·τ))·e^(−t/τ)·sin ωd·t, with τ = 2L/R and
//   ωd = √(1/(LC) − 1/τ²); an overdamped circuit's two exponentials alike.
class StepResponse {
public:
    // halfPeriod ≤ 0: a single step.
    StepResponse(const Circuit& circuit, double halfPeriod);

    // At t ≥ 0 seconds after the edge.
    double at(double t) const;
    // Where the output settles after the edge.
    double final() const { return final_; }

private:
    double final_ = 1;
    int poles_ = 0;
    // The transient after a step of 2: Σ residue·e^(pole·t), each term
    // already divided by 1 + e^(pole·halfPeriod) for the square wave.
    std::array<std::complex<double>, 2> pole_{};
    std::array<std::complex<double>, 2> residue_{};
};

} // namespace duoscope
