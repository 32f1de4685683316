#pragma once

#include <array>

// How the circuit models see their input between two samples: as the
// band-limited signal the samples stand for, the one a sound card's
// converter would put out. Each sample contributes a Kaiser-windowed sinc;
// over the interval between the last sample but one and the last of the
// kernel's middle, each contribution is a polynomial in θ ∈ [0, 1].
//
// Why a windowed sinc: only it follows a sine up to 20 kHz, 0.91 of the
// Nyquist frequency (an interpolating polynomial through 16 samples lost
// 6 dB there). The window of 64 samples passes up to 20 kHz within 10^-4
// and keeps the image of 20 kHz, at 24.1 kHz, 80 dB down; the weights are
// scaled to add up to exactly 1 at every θ, so that DC passes exactly.
namespace bandlimited {

// Samples on each side of the interval.
inline constexpr int kHalfSpan = 32;
inline constexpr int kSpan = 2 * kHalfSpan;
// Coefficients of each polynomial: θ^0 … θ^(kTerms-1). The windowed sinc
// is so smooth over one sample that degree 13 follows it to 10^-13.
inline constexpr int kTerms = 14;

// weights[i][q]: the coefficient of θ^q in the share of sample i, where
// sample i lies at θ = i - (kHalfSpan - 1): the interval 0 ≤ θ ≤ 1 runs
// from sample kHalfSpan - 1 to sample kHalfSpan.
using Weights = std::array<std::array<double, kTerms>, kSpan>;
const Weights& InputWeights();

} // namespace bandlimited
