#pragma once

#include <cstdint>

namespace duoscope {

// The ring-down's excitation on generator 1: a square wave between −A and
// +A that steps every `halfPeriod` samples, rising first; or a level that
// steps between them on request.
class SquareWave {
public:
    static constexpr int kSampleRate = 44100;

    // The half period in samples nearest to a square of `hz`.
    static int HalfPeriodFor(double hz);

    // A square wave from the next sample on; starts low.
    void setSquare(int halfPeriod, std::int32_t amplitude);
    // A level from the next sample on, −A; step() moves it.
    void setSteps(std::int32_t amplitude);
    // In step mode: the next block begins at the other level. Whether that
    // is rising comes back from fill().
    void step() { stepPending_ = true; }

    struct Filled {
        bool stepped = false; // a requested step at the block's first sample
        bool rising = false;
    };
    Filled fill(std::int16_t* buffer, int count);

private:
    bool square_ = true;
    int half_ = 2205;
    std::int32_t amplitude_ = 0;
    int position_ = 0; // within the period
    bool high_ = false;
    bool stepPending_ = false;
};

} // namespace duoscope
