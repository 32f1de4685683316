#pragma once

#include "Autocorrelation.h"

#include <array>
#include <cstdint>

namespace duoscope {

// What a channel's block repeats with.
struct Fundamental {
    enum class Kind {
        Periodic, // hz holds the fundamental
        Slow,     // slower than the block can show one period of
        None,     // silence, noise, or mostly above twice the screen's limit
    };
    Kind kind = Kind::None;
    double hz = 0.0;
};

// Measures the fundamental of a block of samples at 44,100 per second.
//
// The period is the first lag at which the block repeats itself about as
// well as it does at any lag (the normalised square difference, from the
// autocorrelation): harmonics of any strength, even a missing fundamental,
// leave it alone, where half-waves and zero crossings would count every
// crossing a harmonic adds. It is then read again at its largest multiple
// that leaves a third of the block to compare, doubling the multiple step
// by step, so that the error of reading a peak between two lags is divided
// by the number of periods: one period alone is read to a few hundredths of
// a sample, too coarse for 0.1 % at 2.5 kHz.
class FundamentalMeter {
public:
    static constexpr int kMaxFrames = Autocorrelation::kMaxFrames;

    // The first `count` samples of x, at most kMaxFrames of them.
    Fundamental measure(const std::int32_t* x, int count);

private:
    struct Peak {
        double lag;
        double value;
        double bend; // how sharply the curve turns at its top
    };
    static constexpr int kMaxPeaks = 512;

    double Nsdf(int lag) const;
    Peak PeakAt(int lag) const;
    bool MostlyAboveTheScreen() const;
    // The peaks of the curve up to `longest`; false when the curve never
    // falls below zero there.
    bool FindPeaks(int longest);
    double ChoosePeriod(double meanPower) const;
    double Refine(double period) const;

    Autocorrelation acf_;
    std::array<double, kMaxFrames> centred_{};
    std::array<double, kMaxFrames + 1> squares_{}; // running sums of centred_²
    int count_ = 0;
    std::array<Peak, kMaxPeaks> peaks_{};
    int peakCount_ = 0;
    double best_ = 0.0;
    int firstZero_ = 0;
};

} // namespace duoscope
