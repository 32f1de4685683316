#pragma once

#include <cstdint>

namespace duoscope {

// Where the spectrum's next update ends. The input comes in buffers of
// 8000 frames, five and a half a second; the updates go on between them
// at the clock's pace, a buffer behind the newest frame, so that each of
// the ten or more updates a second has frames of its own. Never back, and
// never past what has arrived.
class UpdatePacing {
public:
    static constexpr std::int64_t kLagFrames = 8000;

    // A buffer arrived: `written` frames so far, at `nowNs` on a steady clock.
    void arrived(std::int64_t written, std::int64_t nowNs);
    void reset();
    std::int64_t end(std::int64_t nowNs);

private:
    std::int64_t written_ = 0;
    std::int64_t at_ = 0;
    std::int64_t last_ = 0;
};

} // namespace duoscope
