/*
 * Finds the sample at which each output step shows in the recorded input and adds the frames after
 * it to the average. add() writes both channels into rings, addStep() queues the steps, and
 * process() searches around each once enough frames are in. reset() must come first, as it sizes
 * the rings; begin() restarts the frame count but keeps the queued steps.
 */
#include "StepCapture.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace duoscope {

void StepCapture::reset(int half, double searchSeconds, double sampleRate) {
    half_ = std::max(half, 1);
    rate_ = sampleRate;
    search_ = static_cast<std::int64_t>(std::ceil(searchSeconds * sampleRate));
    // And a buffer's frames more: a step is taken once the buffer that
    // completes it is in.
    const auto room =
        std::bit_ceil(static_cast<std::uint64_t>(2 * search_ + half_ + kMaxBufferFrames));
    // The room is a power of two, so frame & mask_ is the ring index: with search_ and half_ both
    // 2205, 22999 frames round up to 32768.
    mask_ = static_cast<std::int64_t>(room) - 1;
    measured_.assign(room, 0);
    reference_.assign(room, 0);
    pendingCount_ = 0;
    begin(0);
}

void StepCapture::begin(double start) {
    start_ = start;
    frames_ = 0;
}

void StepCapture::add(std::int16_t measured, std::int16_t reference) {
    measured_[static_cast<std::size_t>(frames_ & mask_)] = measured;
    reference_[static_cast<std::size_t>(frames_ & mask_)] = reference;
    ++frames_;
}

void StepCapture::addStep(double heard, bool rising) {
    if (pendingCount_ == kMaxPending)
        return;
    pendingSteps_[static_cast<std::size_t>(pendingCount_++)] = {heard, rising};
}

int StepCapture::find(std::int64_t from, std::int64_t to, bool rising, bool& fromMeasured) const {
    const auto steepest = [&](auto at, double& swing) {
        std::int64_t best = from + 1;
        double rise = -1e300, lo = 1e300, hi = -1e300;
        for (std::int64_t i = from + 1; i < to; ++i) {
            const double v = at(i);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            const double d = (rising ? 1 : -1) * (v - at(i - 1));
            if (d > rise) {
                rise = d;
                best = i;
            }
        }
        swing = hi - lo;
        return std::pair{best, rise};
    };
    double swing = 0;
    const auto [bin, rise] = steepest([this](std::int64_t i) { return referenceAt(i); }, swing);
    // One frame must carry 30 % of the swing: for a step of 1000 counts, a change of at least 300.
    // A flat or slow reference hands the search to the measured channel.
    fromMeasured = !(swing >= kMinSwing && rise >= 0.3 * swing);
    if (!fromMeasured)
        return static_cast<int>(bin - from);
    const auto [measuredBin, measuredRise] =
        steepest([this](std::int64_t i) { return measuredAt(i); }, swing);
    return static_cast<int>(measuredBin - from);
}

void StepCapture::process(EdgeAverage& average) {
    int kept = 0;
    for (int i = 0; i < pendingCount_; ++i) {
        const Step step = pendingSteps_[static_cast<std::size_t>(i)];
        const auto told = static_cast<std::int64_t>(std::llround((step.heard - start_) * rate_));
        const std::int64_t from = told - search_;
        // The rings hold the last mask_ + 1 frames; older ones are overwritten.
        const std::int64_t oldest = std::max<std::int64_t>(0, frames_ - mask_ - 1);
        if (from < oldest)
            continue; // its frames are not in this stretch
        // The edge may lie as late as told + search_ − 1, and half_ frames from there must be in;
        // until then the step stays queued, in order.
        if (frames_ < told + search_ + half_) {
            pendingSteps_[static_cast<std::size_t>(kept++)] = step;
            continue;
        }
        bool fromMeasured = false;
        const std::int64_t edge = from + find(from, told + search_, step.rising, fromMeasured);
        lastFromMeasured_ = fromMeasured;
        // Rising steps fill the average's first half, falling ones its second.
        const int base = step.rising ? 0 : average.half();
        const int n = std::min(half_, average.half());
        for (int k = 0; k < n; ++k)
            average.add(base + k, measuredAt(edge + k), referenceAt(edge + k));
    }
    pendingCount_ = kept;
}

} // namespace duoscope
