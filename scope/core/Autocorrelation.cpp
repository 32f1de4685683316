#include "Autocorrelation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <utility>

namespace duoscope {

namespace {

constexpr int kPoints = Autocorrelation::kMaxFrames; // complex points
constexpr int kRealPoints = 2 * kPoints;

// cos and sin of 2 pi j / kRealPoints; the twiddles of every step of the
// transform one after the other, step `half` from entry half - 1 on; and the
// bit-reversed order of the complex points. Made once, on first use.
struct Tables {
    Tables() {
        for (int j = 0; j < kPoints; ++j) {
            const double angle = 2 * std::numbers::pi * j / kRealPoints;
            cos[static_cast<std::size_t>(j)] = std::cos(angle);
            sin[static_cast<std::size_t>(j)] = std::sin(angle);
        }
        for (int half = 1; half < kPoints; half *= 2)
            for (int k = 0; k < half; ++k) {
                const auto at = static_cast<std::size_t>(half - 1 + k);
                stepCos[at] = cos[static_cast<std::size_t>(k * (kPoints / half))];
                stepSin[at] = sin[static_cast<std::size_t>(k * (kPoints / half))];
            }
        int bits = 0;
        while ((1 << bits) < kPoints)
            ++bits;
        for (int i = 0; i < kPoints; ++i) {
            int r = 0;
            for (int b = 0; b < bits; ++b)
                r |= ((i >> b) & 1) << (bits - 1 - b);
            reversed[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(r);
        }
    }
    std::array<double, kPoints> cos{};
    std::array<double, kPoints> sin{};
    std::array<double, kPoints> stepCos{};
    std::array<double, kPoints> stepSin{};
    std::array<std::uint16_t, kPoints> reversed{};
};

const Tables& GetTables() {
    static const Tables tables;
    return tables;
}

// The complex transform of kPoints points in place, unscaled; `sign` -1
// forward, +1 backward.
void Transform(double* __restrict re, double* __restrict im, double sign) {
    const Tables& t = GetTables();
    for (int i = 0; i < kPoints; ++i) {
        const int j = t.reversed[static_cast<std::size_t>(i)];
        if (i < j) {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
    }
    for (int half = 1; half < kPoints; half *= 2) {
        // The twiddle of butterfly k is exp(sign 2 pi i k / (2 half)).
        const double* __restrict wr = t.stepCos.data() + (half - 1);
        const double* __restrict ws = t.stepSin.data() + (half - 1);
        for (int start = 0; start < kPoints; start += 2 * half) {
            double* __restrict ar = re + start;
            double* __restrict ai = im + start;
            double* __restrict br = ar + half;
            double* __restrict bi = ai + half;
            for (int k = 0; k < half; ++k) {
                const double wi = sign * ws[k];
                const double xr = br[k] * wr[k] - bi[k] * wi;
                const double xi = br[k] * wi + bi[k] * wr[k];
                br[k] = ar[k] - xr;
                bi[k] = ai[k] - xi;
                ar[k] += xr;
                ai[k] += xi;
            }
        }
    }
}

} // namespace

void Autocorrelation::compute(const double* x, int count) {
    count = std::clamp(count, 0, kMaxFrames);
    // Even samples in the real parts, odd ones in the imaginary parts.
    for (int n = 0; n < kPoints; ++n) {
        const int i = 2 * n;
        re_[static_cast<std::size_t>(n)] = i < count ? x[i] : 0.0;
        im_[static_cast<std::size_t>(n)] = i + 1 < count ? x[i + 1] : 0.0;
    }
    Transform(re_.data(), im_.data(), -1.0);

    // The power of the real transform at k and kPoints - k from the complex
    // one's two halves: X[k] = E[k] + exp(-2 pi i k / N) O[k].
    const Tables& t = GetTables();
    for (int k = 0; k <= kPoints; ++k) {
        const auto a = static_cast<std::size_t>(k % kPoints);
        const auto b = static_cast<std::size_t>((kPoints - k) % kPoints);
        const double er = (re_[a] + re_[b]) / 2;
        const double ei = (im_[a] - im_[b]) / 2;
        const double or_ = (im_[a] + im_[b]) / 2;
        const double oi = (re_[b] - re_[a]) / 2;
        const double c = k < kPoints ? t.cos[static_cast<std::size_t>(k)] : -1.0;
        const double s = k < kPoints ? t.sin[static_cast<std::size_t>(k)] : 0.0;
        const double xr = er + c * or_ + s * oi;
        const double xi = ei + c * oi - s * or_;
        power_[static_cast<std::size_t>(k)] = xr * xr + xi * xi;
    }

    // Back: the power is real and even, so is its transform; the same
    // packing run the other way.
    for (int k = 0; k < kPoints; ++k) {
        const double p = power_[static_cast<std::size_t>(k)];
        const double q = power_[static_cast<std::size_t>(kPoints - k)];
        const double e = (p + q) / 2;
        const double d = (p - q) / 2;
        re_[static_cast<std::size_t>(k)] = e - d * t.sin[static_cast<std::size_t>(k)];
        im_[static_cast<std::size_t>(k)] = d * t.cos[static_cast<std::size_t>(k)];
    }
    Transform(re_.data(), im_.data(), 1.0);
    for (int n = 0; n < kMaxFrames / 2; ++n) {
        r_[static_cast<std::size_t>(2 * n)] = re_[static_cast<std::size_t>(n)] / kPoints;
        r_[static_cast<std::size_t>(2 * n + 1)] = im_[static_cast<std::size_t>(n)] / kPoints;
    }
}

} // namespace duoscope
