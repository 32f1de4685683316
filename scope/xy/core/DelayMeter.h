#pragma once

#include "RealTransform.h"

#include <array>

namespace duoscope {

// How much later L comes than R: the lag at which the two channels'
// cross-correlation is largest, read between samples on the parabola
// through its top. Any signal serves, pulses and noise as well as sines; a
// signal that repeats itself within the lags looked at repeats its peak
// too, and of peaks as high the nearest to no delay is taken.
struct DelayReading {
    bool found = false;  // the channels are alike at some lag
    double frames = 0.0; // L after R; negative when L comes first
    // The normalised correlation at the peak: 1 for the same shape.
    double likeness = 0.0;
    // Above 0: another peak as high lies this many frames off (about the
    // signal's period), so the delay is known only up to whole periods.
    double repeatFrames = 0.0;
};

class DelayMeter {
public:
    static constexpr int kFrames = 32768;
    // 25 ms either way.
    static constexpr int kMaxLag = 1102;
    // Less alike than this at the peak, and no delay is read.
    static constexpr double kLeastLikeness = 0.3;
    // Another peak within this share of the highest one counts as as high.
    static constexpr double kAsHigh = 0.95;

    DelayMeter();

    // kFrames samples of each channel.
    DelayReading measure(const double* right, const double* left);

private:
    static constexpr int kLags = 2 * kMaxLag + 1;
    static constexpr int kMiddle = kFrames - 2 * kMaxLag;

    double likenessAt(int lagIndex) const { return likeness_[static_cast<std::size_t>(lagIndex)]; }

    RealTransform leftTransform_{kFrames};
    RealTransform rightTransform_{kFrames};
    std::array<double, kFrames + 1> leftSquares_{}; // running sums of L²
    std::array<double, kLags> likeness_{};
};

} // namespace duoscope
