/*
 * Estimates the newest frame from the clock between buffers and ends each update kLagFrames behind
 * it.
 */
#include "UpdatePacing.h"

#include <algorithm>

namespace duoscope {

void UpdatePacing::arrived(std::int64_t written, std::int64_t nowNs) {
    written_ = written;
    at_ = nowNs;
}

void UpdatePacing::reset() {
    written_ = 0;
    at_ = 0;
    last_ = 0;
}

std::int64_t UpdatePacing::end(std::int64_t nowNs) {
    const std::int64_t since = std::max<std::int64_t>(nowNs - at_, 0);
    const std::int64_t live = written_ + since * 44100 / 1000000000;
    // 8000 frames written and 0.1 s gone give 12410 - 8000 = 4410. The inner min keeps the bounds
    // in order if written_ falls below last_.
    last_ = std::clamp(live - kLagFrames, std::min(last_, written_), written_);
    return last_;
}

} // namespace duoscope
