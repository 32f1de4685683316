/*
 * Sizes the running sums for both halves of the period and turns the first half's into means.
 */
#include "EdgeAverage.h"

namespace duoscope {

void EdgeAverage::reset(int half) {
    half_ = half > 0 ? half : 0;
    const auto n = static_cast<std::size_t>(2 * half_);
    measured_.assign(n, 0.0);
    reference_.assign(n, 0.0);
    count_.assign(n, 0);
}

void EdgeAverage::risingMeasured(std::vector<double>& out) const {
    out.clear();
    // Stops at the first sample without a frame, so nothing is divided by zero.
    for (std::size_t i = 0; i < static_cast<std::size_t>(half_) && count_[i] > 0; ++i)
        out.push_back(measured_[i] / count_[i]);
}

} // namespace duoscope
