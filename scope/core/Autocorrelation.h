#pragma once

#include "RealTransform.h"

#include <array>
#include <cstddef>

namespace duoscope {

// The autocorrelation r(t) = sum over i of x[i] x[i + t] of a block of up to
// kMaxFrames samples, every lag at once: a transform of twice the block's
// length, so that no lag wraps around, costs a few hundred thousand steps
// where the sums one by one would cost tens of millions. The buffers are the
// object's own; nothing is allocated.
class Autocorrelation {
public:
    static constexpr int kMaxFrames = 8192;

    Autocorrelation();
    // The results copy; the transform is each one's own scratch.
    Autocorrelation(const Autocorrelation& other);
    Autocorrelation& operator=(const Autocorrelation& other);

    // x: `count` samples, at most kMaxFrames; lags from `count` on are 0.
    void compute(const double* x, int count);
    // 0 <= lag < kMaxFrames.
    double at(int lag) const { return r_[static_cast<std::size_t>(lag)]; }
    // The block's power spectrum on the way: bins 0 to kBins - 1, from 0 to
    // half the sample rate.
    static constexpr int kBins = kMaxFrames + 1;
    double power(int bin) const { return power_[static_cast<std::size_t>(bin)]; }

private:
    static constexpr int kPoints = 2 * kMaxFrames;

    RealTransform transform_{kPoints};
    std::array<double, kBins> power_{};
    std::array<double, kMaxFrames> r_{};
};

} // namespace duoscope
