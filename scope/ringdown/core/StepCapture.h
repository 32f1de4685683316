#pragma once

#include "EdgeAverage.h"

#include <array>
#include <cstdint>
#include <vector>

namespace duoscope {

// Single steps: each is heard at a moment the output's queue tells to
// within some tens of milliseconds; the input's frames around it show
// where it lies to the sample (the reference's step, or without one the
// measured channel's steepest change of the step's sign). The frames after
// it go into the average.
class StepCapture {
public:
    // `searchSeconds` either side of the moment told; `half`: the samples
    // kept after each step. Makes room for them all.
    void reset(int half, double searchSeconds, double sampleRate);
    // A new unbroken stretch of input, its first frame recorded at `start`
    // seconds; steps not yet found are looked for in it.
    void begin(double start);

    void add(std::int16_t measured, std::int16_t reference);
    // A step of the output, heard at `heard` seconds.
    void addStep(double heard, bool rising);
    // Each step whose frames are all in, into the average. Steps whose
    // search lies before the stretch are dropped.
    void process(EdgeAverage& average);

    int pending() const { return pendingCount_; }
    // Whether the last step found was located on the measured channel.
    bool lastFromMeasured() const { return lastFromMeasured_; }

private:
    struct Step {
        double heard = 0;
        bool rising = true;
    };
    static constexpr int kMaxPending = 8;
    static constexpr int kMaxBufferFrames = 16384;
    static constexpr double kMinSwing = 64;

    int find(std::int64_t from, std::int64_t to, bool rising, bool& fromMeasured) const;
    std::int16_t measuredAt(std::int64_t frame) const {
        return measured_[static_cast<std::size_t>(frame & mask_)];
    }
    std::int16_t referenceAt(std::int64_t frame) const {
        return reference_[static_cast<std::size_t>(frame & mask_)];
    }

    int half_ = 0;
    double rate_ = 44100;
    std::int64_t search_ = 0;
    double start_ = 0;
    std::int64_t frames_ = 0;
    std::int64_t mask_ = 0;
    std::vector<std::int16_t> measured_;
    std::vector<std::int16_t> reference_;
    std::array<Step, kMaxPending> pendingSteps_{};
    int pendingCount_ = 0;
    bool lastFromMeasured_ = false;
};

} // namespace duoscope
