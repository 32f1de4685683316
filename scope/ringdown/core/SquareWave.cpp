/*
 * Fills blocks of samples with the excitation, either a free-running square or a level moved on
 * request; mode, level and position outlast fill(), so the wave runs on unbroken across blocks of
 * any length.
 */
#include "SquareWave.h"

#include <algorithm>
#include <cmath>

namespace duoscope {

int SquareWave::HalfPeriodFor(double hz) {
    return std::max(1, static_cast<int>(std::lround(kSampleRate / (2 * hz))));
}

void SquareWave::setSquare(int halfPeriod, std::int32_t amplitude) {
    square_ = true;
    half_ = std::max(halfPeriod, 1);
    amplitude_ = std::clamp(amplitude, 0, 32767);
    position_ = 0;
    high_ = false;
    stepPending_ = false;
}

void SquareWave::setSteps(std::int32_t amplitude) {
    square_ = false;
    amplitude_ = std::clamp(amplitude, 0, 32767);
    high_ = false;
    stepPending_ = false;
}

SquareWave::Filled SquareWave::fill(std::int16_t* buffer, int count) {
    Filled filled;
    if (!square_ && stepPending_) {
        high_ = !high_;
        stepPending_ = false;
        filled = {true, high_};
    }
    const auto level = [this] {
        return static_cast<std::int16_t>(high_ ? amplitude_ : -amplitude_);
    };
    for (int i = 0; i < count; ++i) {
        // Checked before the sample is written, so each level lasts exactly half_ samples: at 10
        // Hz, 2205 low, then 2205 high.
        if (square_ && position_ == half_) {
            high_ = !high_;
            position_ = 0;
        }
        buffer[i] = level();
        if (square_)
            ++position_;
    }
    return filled;
}

} // namespace duoscope
