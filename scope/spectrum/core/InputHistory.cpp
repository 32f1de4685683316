/*
 * Keeps the latest samples of two channels in rings addressed by absolute frame number. Appending
 * advances one shared count, which together with the last break decides how many frames can be
 * read back.
 */
#include "InputHistory.h"

#include <algorithm>
#include <cstddef>

namespace duoscope {

namespace {

// Masking equals a modulo only while the capacity is a power of two.
constexpr std::int64_t kMask = InputHistory::kCapacity - 1;

} // namespace

void InputHistory::append(const std::int16_t* interleaved, int frames) {
    for (int i = 0; i < frames; ++i) {
        const auto at = static_cast<std::size_t>((written_ + i) & kMask);
        right_[at] = interleaved[2 * i];
        left_[at] = interleaved[2 * i + 1];
    }
    written_ += std::max(frames, 0);
}

void InputHistory::clear() {
    written_ = 0;
    breakAt_ = 0;
    breaks_ = 0;
}

std::int64_t InputHistory::continuousBefore(std::int64_t end) const {
    end = std::min(end, written_);
    // With a break at 1000 and 5000 frames written, an end of 3000 gives 2000.
    const std::int64_t oldest = std::max(breakAt_, written_ - kCapacity);
    return std::max<std::int64_t>(end - oldest, 0);
}

void InputHistory::copy(SpectrumChannel channel, std::int64_t end, int count, double* out) const {
    const std::array<std::int16_t, kCapacity>& from =
        channel == SpectrumChannel::Left ? left_ : right_;
    const std::int64_t first = end - count;
    for (int i = 0; i < count; ++i)
        out[i] = from[static_cast<std::size_t>((first + i) & kMask)];
}

} // namespace duoscope
