#pragma once

#include "SoundDevice.h"

#include <cstdint>
#include <functional>
#include <optional>

// Records 16-bit stereo at 44,100 frames per second in bursts: a start queues
// two buffers of 32,000 bytes; each filled buffer is handed to the GUI thread
// through the callback; when the callback declines it (returns false) and no
// buffer is left queued, the device stops by itself so the next start works.
class BurstRecorder : public SoundDevice {
public:
    // samples: interleaved little-endian frames; size: bytes, may be changed.
    using BufferFilled = std::function<bool(const std::int16_t* samples, int& size)>;

    static constexpr int kFrameRate = 44100;
    static constexpr int kBufferBytes = 32000;
    static constexpr int kNumBuffers = 2;

    void setOnBufferFilled(BufferFilled callback) { onBufferFilled_ = std::move(callback); }
    // False, changing nothing, while a burst runs; false when the device
    // cannot be opened or started.
    virtual bool start() = 0;
    // Inside the callback: how many frames before now the delivered
    // buffer's first frame was recorded, when the input can tell.
    virtual std::optional<std::int64_t> deliveredAgeFrames() const { return std::nullopt; }

protected:
    BufferFilled onBufferFilled_;
};
