#include "RunTone.h"

#include "Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace duoscope {

void RunTone::set(double hz, std::int32_t amplitude) {
    hz_ = hz;
    amplitude_ = std::clamp(amplitude, 0, 32767);
}

void RunTone::fill(std::int16_t* buffer, int count) {
    count = std::max(count, 0);
    // Kept in periods and reduced to one before the sine: the argument stays
    // small however long the run.
    const double cycles = hz_ / kSampleRate;
    for (int n = 0; n < count; ++n) {
        double t = turns_ + cycles * n;
        t -= std::floor(t);
        buffer[n] = static_cast<std::int16_t>(
            RoundHalfEven(std::sin(2 * std::numbers::pi * t) * amplitude_));
    }
    turns_ += cycles * count;
    turns_ -= std::floor(turns_);
}

} // namespace duoscope
