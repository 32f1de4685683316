#pragma once

#include <cstdint>

namespace duoscope {

// The output while a response run measures: generator 1's sine alone, at
// whole hertz on the plan and fractions of one where points are added, its
// phase carried from block to block and across changes of frequency, so
// that every point hears an unbroken sine.
class RunTone {
public:
    static constexpr int kSampleRate = 44100;
    // The blocks the run gives the output: short, so that a stopped run
    // gives the output back soon.
    static constexpr int kBlockSamples = kSampleRate / 10;

    // From the next sample on.
    void set(double hz, std::int32_t amplitude);
    // The next `count` samples.
    void fill(std::int16_t* buffer, int count);

    double hz() const { return hz_; }

private:
    double hz_ = 0;
    std::int32_t amplitude_ = 0;
    // Where the next sample lies, in periods; only the fraction counts.
    double turns_ = 0;
};

} // namespace duoscope
