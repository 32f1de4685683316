#pragma once

#include <cstdint>

namespace duoscope {

// A room that plays on the output in the generators' stead while it holds
// the output (a response run's tone, a ring-down's square wave).
class OutputSource {
public:
    virtual ~OutputSource() = default;
    // The output's next block: `size` in the room in bytes, out the bytes
    // filled; `queuedFrames` as the output tells them inside its fill
    // (RingPlayer::queuedFrames).
    virtual void fillOutput(std::int16_t* buffer, int& size, std::int64_t queuedFrames) = 0;
};

} // namespace duoscope
