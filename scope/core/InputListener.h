#pragma once

#include <cstdint>

namespace duoscope {

// A room that takes every buffer the input delivers while it is open (a
// response run, a spectrum, ...): while any of them asks, the input
// records without a break, a burst going on from buffer to buffer.
class InputListener {
public:
    virtual ~InputListener() = default;
    // A new burst begins; its first buffer comes next.
    virtual void burstStarted() {}
    // Interleaved 16-bit frames, right sample first; `bytes` of them.
    virtual void bufferFilled(const std::int16_t* samples, int bytes) = 0;
    // Whether the burst that delivered the last buffer is to go on.
    virtual bool keepRecording() const = 0;
};

} // namespace duoscope
