/*
 * Folds a stretch of input onto one period of the square wave, finds the rising edge in the folded
 * means and hands the sums on to the average. reset() must come before frames are added, since it
 * sizes the bins; clear() keeps the size and zeroes them. risingEdge() leaves the sums as they
 * are, and its bin is the turn that addTo() takes.
 */
#include "StretchFold.h"

#include <algorithm>

namespace duoscope {

namespace {

// A reference that carries the square steps by most of its swing within a
// sample (or two, through a converter's filter), and swings at least this
// many counts.
constexpr double kMinSwing = 64;
// A step split evenly over two samples still rises by 0.5 of the swing in each; a sine of 100
// samples per period by only about 0.03.
constexpr double kStepShare = 0.3;

} // namespace

void StretchFold::reset(int period) {
    period_ = std::max(period, 2);
    const auto n = static_cast<std::size_t>(period_);
    measured_.assign(n, 0.0);
    reference_.assign(n, 0.0);
    count_.assign(n, 0);
    clear();
}

void StretchFold::clear() {
    std::fill(measured_.begin(), measured_.end(), 0.0);
    std::fill(reference_.begin(), reference_.end(), 0.0);
    std::fill(count_.begin(), count_.end(), 0);
    bin_ = 0;
    frames_ = 0;
}

std::optional<StretchFold::Edge> StretchFold::risingEdge() const {
    // Two periods put at least two frames in every bin, so no mean divides by zero.
    if (frames_ < 2 * static_cast<std::int64_t>(period_))
        return std::nullopt;
    const auto steepest = [this](const std::vector<double>& sums, double& swing) {
        int best = 0;
        double rise = -1e300, lo = 1e300, hi = -1e300;
        // The last bin comes before bin 0, so an edge at the fold's seam is found too.
        double before = sums.back() / count_.back();
        for (int i = 0; i < period_; ++i) {
            const double mean =
                sums[static_cast<std::size_t>(i)] / count_[static_cast<std::size_t>(i)];
            lo = std::min(lo, mean);
            hi = std::max(hi, mean);
            if (mean - before > rise) {
                rise = mean - before;
                best = i;
            }
            before = mean;
        }
        swing = hi - lo;
        return std::pair{best, rise};
    };
    double swing = 0;
    const auto [bin, rise] = steepest(reference_, swing);
    if (swing >= kMinSwing && rise >= kStepShare * swing)
        return Edge{bin, false};
    const auto [measuredBin, measuredRise] = steepest(measured_, swing);
    if (!(measuredRise > 0))
        return std::nullopt;
    return Edge{measuredBin, true};
}

void StretchFold::addTo(EdgeAverage& average, int edge) const {
    const int n = std::min(period_, 2 * average.half());
    for (int k = 0; k < n; ++k) {
        const auto src = static_cast<std::size_t>((edge + k) % period_);
        average.addSums(k, measured_[src], reference_[src], count_[src]);
    }
}

} // namespace duoscope
