#include "WindowFunction.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace duoscope {

namespace {

// w(i) = a0 − a1·cos z + a2·cos 2z − a3·cos 3z + a4·cos 4z, z = 2πi / length.
using Coefficients = std::array<double, 5>;

// Flat-top HFT90D (G. Heinzel, A. Rüdiger, R. Schilling: Spectrum and
// spectral density estimation by the DFT, 2002): flat to 0.0039 dB.
constexpr Coefficients kFlatTop = {1.0, 1.942604, 1.340318, 0.440811, 0.043097};
constexpr Coefficients kHann = {0.5, 0.5, 0.0, 0.0, 0.0};
// The four-term Blackman-Harris window, side lobes below −92 dB.
constexpr Coefficients kBlackmanHarris = {0.35875, 0.48829, 0.14128, 0.01168, 0.0};

const Coefficients& CoefficientsOf(WindowKind kind) {
    switch (kind) {
    case WindowKind::Hann:
        return kHann;
    case WindowKind::BlackmanHarris:
        return kBlackmanHarris;
    case WindowKind::FlatTop:
        break;
    }
    return kFlatTop;
}

} // namespace

void FillWindow(WindowKind kind, double* weights, int length) {
    const Coefficients& a = CoefficientsOf(kind);
    for (int i = 0; i < length; ++i) {
        const double z = 2 * std::numbers::pi * i / length;
        double w = 0.0;
        double sign = 1.0;
        for (std::size_t k = 0; k < a.size(); ++k) {
            w += sign * a[k] * std::cos(static_cast<double>(k) * z);
            sign = -sign;
        }
        weights[i] = w;
    }
}

double WindowSum(WindowKind kind, int length) {
    return CoefficientsOf(kind)[0] * length;
}

} // namespace duoscope
