/*
 * Keeps the newest input frames in a ring addressed by an absolute frame count. Appending writes
 * at the count and advances it, and both readers mask the same absolute positions, so a frame
 * keeps its number until it is overwritten. Clearing resets only the counters; the old samples
 * stay in place but no longer count as held.
 */
#include "InputHistory.h"

#include <algorithm>
#include <cstddef>

namespace duoscope {

namespace {

// Masking equals a modulo only while kFrames is a power of two.
constexpr std::int64_t kMask = InputHistory::kFrames - 1;

} // namespace

void InputHistory::append(const std::int16_t* interleaved, int frames) {
    // More than the history holds: only the newest count.
    if (frames > kFrames) {
        interleaved += 2 * static_cast<std::int64_t>(frames - kFrames);
        // The frames skipped still count, so positions keep matching the input.
        total_ += frames - kFrames;
        frames = kFrames;
    }
    int done = 0;
    while (done < frames) {
        const auto at = static_cast<std::size_t>((total_ + done) & kMask);
        // A run stops at the ring's end; the next pass goes on from slot 0.
        const int run = std::min(frames - done, kFrames - static_cast<int>(at));
        std::copy_n(interleaved + 2 * done, 2 * run, samples_.begin() + 2 * at);
        done += run;
    }
    total_ += std::max(frames, 0);
}

void InputHistory::clear() {
    total_ = 0;
    breakAt_ = 0;
    breaks_ = 0;
}

std::int64_t InputHistory::continuousBefore(std::int64_t end) const {
    end = std::min(end, total_);
    // With a total of 1000 and a break at 400, an `end` of 1200 is cut to 1000 and gives 600.
    return std::max<std::int64_t>(end - std::max(breakAt_, first()), 0);
}

bool InputHistory::copy(std::int64_t from, int count, std::int16_t* out) const {
    if (count < 0 || from < first() || from + count > total_)
        return false;
    int done = 0;
    while (done < count) {
        const auto at = static_cast<std::size_t>((from + done) & kMask);
        const int run = std::min(count - done, kFrames - static_cast<int>(at));
        std::copy_n(samples_.begin() + 2 * at, 2 * run, out + 2 * done);
        done += run;
    }
    return true;
}

void InputHistory::copyChannel(bool right, std::int64_t end, int count, double* out) const {
    const std::int64_t from = end - count;
    const std::size_t side = right ? 0 : 1;
    // Nothing is checked here, unlike in copy: the mask keeps the index inside the array, but a
    // frame already overwritten reads as a newer one.
    for (int i = 0; i < count; ++i)
        out[i] = samples_[2 * static_cast<std::size_t>((from + i) & kMask) + side];
}

} // namespace duoscope
