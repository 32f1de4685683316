#pragma once

#include "EdgeAverage.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace duoscope {

// One unbroken stretch of the input under a square wave of `period`
// samples, folded onto the period: frame i of the stretch adds to bin
// i mod period. The output and the input run on one clock, so every
// edge of a sign falls on the same bin; where, the fold itself tells.
class StretchFold {
public:
    // Makes room for the period's bins.
    void reset(int period);
    // The stretch begins anew, at bin 0.
    void clear();

    void add(std::int16_t measured, std::int16_t reference) {
        measured_[static_cast<std::size_t>(bin_)] += measured;
        reference_[static_cast<std::size_t>(bin_)] += reference;
        ++count_[static_cast<std::size_t>(bin_)];
        if (++bin_ == period_)
            bin_ = 0;
        ++frames_;
    }
    std::int64_t frames() const { return frames_; }

    struct Edge {
        int bin = 0;               // the first sample at the new level
        bool fromMeasured = false; // the reference shows no square
    };
    // The rising edge's bin: where the reference steps up most, as long as
    // it carries the square; else where the measured channel rises most.
    // None before two periods are in.
    std::optional<Edge> risingEdge() const;

    // Into the average, turned so that `edge` lies at its sample 0.
    void addTo(EdgeAverage& average, int edge) const;

private:
    int period_ = 0;
    int bin_ = 0;
    std::int64_t frames_ = 0;
    std::vector<double> measured_;
    std::vector<double> reference_;
    std::vector<int> count_;
};

} // namespace duoscope
