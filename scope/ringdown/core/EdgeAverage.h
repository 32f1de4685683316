#pragma once

#include <cstdint>
#include <vector>

namespace duoscope {

// The recorded channels after the edges, averaged sample by sample, each
// edge aligned to the sample: the rising edges' in the first half
// (samples 0 to half − 1 after the edge), the falling edges' in the
// second. Sample 0 is the first one the reference shows at its new level.
class EdgeAverage {
public:
    // Makes room for two halves of `half` samples; nothing is added yet.
    void reset(int half);
    int half() const { return half_; }

    // One frame of the measured and the reference channel at `index` of
    // the whole period (0 to 2·half − 1).
    void add(int index, double measured, double reference) {
        measured_[static_cast<std::size_t>(index)] += measured;
        reference_[static_cast<std::size_t>(index)] += reference;
        ++count_[static_cast<std::size_t>(index)];
    }
    // Sums that belong at `index`, from `count` frames.
    void addSums(int index, double measured, double reference, int count) {
        measured_[static_cast<std::size_t>(index)] += measured;
        reference_[static_cast<std::size_t>(index)] += reference;
        count_[static_cast<std::size_t>(index)] += count;
    }

    // Edges averaged in each half: the frames that its first sample holds.
    int risingEdges() const { return half_ > 0 ? count_[0] : 0; }
    int fallingEdges() const { return half_ > 0 ? count_[static_cast<std::size_t>(half_)] : 0; }

    // The rising edges' average of the measured channel, in counts, as far
    // as every sample holds at least one frame.
    void risingMeasured(std::vector<double>& out) const;

private:
    int half_ = 0;
    std::vector<double> measured_;
    std::vector<double> reference_;
    std::vector<int> count_;
};

} // namespace duoscope
