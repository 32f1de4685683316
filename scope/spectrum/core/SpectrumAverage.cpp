/*
 * Keeps a running average of spectra in power and, apart from it, the highest level of each bin.
 * configure sets the number of bins and the kind of averaging, then each add updates the peaks,
 * power_ and levels_ in one pass. The two counters, added_ and peaksAdded_, decide whether a
 * spectrum starts a state or joins it.
 */
#include "SpectrumAverage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace duoscope {

void SpectrumAverage::configure(int bins, Averaging averaging) {
    bins = std::clamp(bins, 1, kMaxBins);
    if (averaging.kind == Averaging::Kind::Last)
        averaging.count = std::clamp(averaging.count, 2, kMaxCount);
    // The count is compared after clamping: asking for 100 when 64 is set keeps the average.
    if (bins == bins_ && averaging == averaging_)
        return;
    const bool newBins = bins != bins_;
    bins_ = bins;
    averaging_ = averaging;
    if (averaging_.kind == Averaging::Kind::Last)
        ring_.assign(static_cast<std::size_t>(averaging_.count) * static_cast<std::size_t>(bins_),
                     0.0f);
    else
        ring_ = {};
    // Zero counts are enough to start over: the next add replaces the old power_, and levels_
    // holds its old values until then.
    added_ = 0;
    next_ = 0;
    // The peaks don't depend on the averaging, so only a new number of bins drops them.
    if (newBins)
        resetPeaks();
}

void SpectrumAverage::reset() {
    added_ = 0;
    next_ = 0;
    resetPeaks();
}

void SpectrumAverage::resetPeaks() {
    peaksAdded_ = 0;
    std::fill(peaks_.begin(), peaks_.end(), 0.0);
}

void SpectrumAverage::add(const double* rms) {
    const auto n = static_cast<std::size_t>(bins_);
    for (std::size_t k = 0; k < n; ++k)
        peaks_[k] = peaksAdded_ == 0 ? rms[k] : std::max(peaks_[k], rms[k]);
    ++peaksAdded_;

    switch (averaging_.kind) {
    case Averaging::Kind::Off:
        std::copy(rms, rms + n, levels_.begin());
        added_ = 1;
        return;
    case Averaging::Kind::Exponential: {
        const double w = added_ == 0 ? 1.0 : kExponentialWeight;
        for (std::size_t k = 0; k < n; ++k) {
            power_[k] += w * (rms[k] * rms[k] - power_[k]);
            levels_[k] = std::sqrt(power_[k]);
        }
        ++added_;
        return;
    }
    case Averaging::Kind::All:
        for (std::size_t k = 0; k < n; ++k) {
            const double p = rms[k] * rms[k];
            power_[k] = added_ == 0 ? p : power_[k] + p;
            levels_[k] = std::sqrt(power_[k] / (added_ + 1));
        }
        ++added_;
        return;
    case Averaging::Kind::Last:
        break;
    }
    // The sum of the last `count` in double, the ring in float: the sum is
    // made anew whenever the ring comes round, so that what the floats
    // drop never builds up.
    const int count = averaging_.count;
    float* slot = ring_.data() + static_cast<std::size_t>(next_) * n;
    // Once full, the slot at next_ holds the oldest spectrum: with count 4 the fifth add takes out
    // the first. Before that it may hold a row from before a reset, which must not be subtracted.
    const bool full = added_ >= count;
    for (std::size_t k = 0; k < n; ++k) {
        const auto p = static_cast<float>(rms[k] * rms[k]);
        const double old = full ? slot[k] : 0.0;
        slot[k] = p;
        power_[k] = added_ == 0 ? p : power_[k] + p - old;
    }
    next_ = (next_ + 1) % count;
    added_ = std::min(added_ + 1, count);
    if (next_ == 0) {
        std::fill(power_.begin(), power_.begin() + bins_, 0.0);
        for (int s = 0; s < count; ++s) {
            const float* row = ring_.data() + static_cast<std::size_t>(s) * n;
            for (std::size_t k = 0; k < n; ++k)
                power_[k] += row[k];
        }
    }
    // Subtracting old powers can leave a sum just below zero, whose root would be NaN.
    for (std::size_t k = 0; k < n; ++k)
        levels_[k] = std::sqrt(std::max(power_[k], 0.0) / added_);
}

} // namespace duoscope
