/*
 * Stands in for a device with a count of queued buffers: a burst starts with kNumBuffers, and each
 * delivery the callback does not answer with true takes one away.
 */
#include "FakeBurstRecorder.h"

bool FakeBurstRecorder::start() {
    ++starts;
    if (running() || !canStart)
        return false;
    queued_ = kNumBuffers;
    ++bursts;
    return true;
}

bool FakeBurstRecorder::deliver(const std::int16_t* samples, int size) {
    const bool again = onBufferFilled_ && onBufferFilled_(samples, size);
    lastSize = size;
    if (!again && queued_ > 0)
        --queued_;
    return again;
}

bool FakeBurstRecorder::deliver(const std::vector<std::int16_t>& samples) {
    return deliver(samples.data(), static_cast<int>(samples.size() * sizeof(std::int16_t)));
}
