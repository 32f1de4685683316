#pragma once

#include <array>
#include <vector>

namespace duoscope {

// How successive spectra are averaged: not at all, the last `count` of
// them alike, each one weighing less with its age (a time constant of
// about a second at ten spectra a second), or all since the start.
struct Averaging {
    enum class Kind { Off, Last, Exponential, All };
    Kind kind = Kind::Off;
    int count = 1; // for Last: 2 to 64
    bool operator==(const Averaging&) const = default;
};

// The average of a channel's spectra, in power (so that noise averages to
// its mean level and a steady sine keeps its own), and the highest level
// each bin has reached. The storage of Last is made when the averaging or
// the number of bins changes, not per spectrum.
class SpectrumAverage {
public:
    static constexpr int kMaxBins = 32769;
    static constexpr int kMaxCount = 64;
    static constexpr double kExponentialWeight = 0.1;

    void configure(int bins, Averaging averaging);
    // Forgets every spectrum so far, and the peaks.
    void reset();
    void resetPeaks();

    // One spectrum of RMS levels, bins() of them.
    void add(const double* rms);
    int bins() const { return bins_; }
    int added() const { return added_; }
    // The averaged RMS levels and the highest ones.
    const double* levels() const { return levels_.data(); }
    const double* peaks() const { return peaks_.data(); }

private:
    int bins_ = 0;
    Averaging averaging_;
    int added_ = 0;
    int peaksAdded_ = 0;
    std::array<double, kMaxBins> power_{}; // the sum (Last, All) or the average
    std::array<double, kMaxBins> levels_{};
    std::array<double, kMaxBins> peaks_{};
    std::vector<float> ring_; // Last: `count` spectra of power, oldest first at `next_`
    int next_ = 0;
};

} // namespace duoscope
