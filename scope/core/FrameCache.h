#pragma once

#include "FrameMeasurement.h"
#include "ScopeState.h"
#include "TriggerChannel.h"

#include <cstdint>
#include <optional>

namespace duoscope {

// The channel a frame is triggered on and the start of its window.
struct FrameTrigger {
    TriggerChannel channel = TriggerChannel::None;
    std::uint16_t window = 0;
};

// A block is shown by some ten frames, and each of them measures it and
// searches its trigger again just as the frame before did. These passes
// read nothing but the block and a few values of the state, and what they
// write is theirs alone: a pass whose inputs are those of the pass before
// would leave the state as it is, readouts included. This keeps the last
// pass's inputs and what it left, and stands in for such a pass.
//
// The block is named by its delivery and its count: entries past the count
// are written only by passes over a longer block.
class FrameCache {
public:
    // As MeasureFrame, then the trigger: the channel that ComboBox4's item
    // picks and its falling crossing (FindTrigger).
    FrameTrigger MeasureFrame(ScopeState& s, int comboBox9Item, int comboBox10Item,
                              int comboBox4Item, FrameReadouts& out);
    // As MeasureReadouts.
    void MeasureReadouts(ScopeState& s, FrameReadouts& out);

    // Whether the last pass computed rather than stood in.
    bool computed() const { return computed_; }

private:
    // What a pass reads besides the block.
    struct Inputs {
        bool frame; // else a single sweep's readouts
        int comboBox9Item, comboBox10Item, comboBox4Item;
        std::uint64_t serial;
        std::int32_t count;
        std::int32_t autoRangeLeft, autoRangeRight;
        VoltRange leftRange, rightRange;
        double leftRangeFactor, rightRangeFactor;
        double leftRmsFactor, rightRmsFactor;
        std::int16_t freqFromGenerator;
        std::int32_t gen1Freq;
        // Edit11 shows the right peak of the pass before.
        std::uint16_t rightPeak;
        // Where the half-wave passes start without a positive sample, and
        // the envelope value they then start from.
        std::uint16_t leftSignStart, rightSignStart;
        std::int32_t leftSmoothAtStart, rightSmoothAtStart;
        // (The fundamentals are the block's whichever delivery they were
        // measured on last.)
        bool operator==(const Inputs&) const = default;
    };
    // What it leaves in the state besides the channels' arrays.
    struct Results {
        FrameReadouts readouts;
        FrameTrigger trigger;
        std::uint16_t leftPeak, rightPeak;
        double leftRms, rightRms;
        double leftFreq, rightFreq, leftMeasFreq, rightMeasFreq;
        std::uint16_t leftSignStart, rightSignStart;
        std::uint16_t leftTrigger, rightTrigger;
        VoltRange leftRange, rightRange;
        double leftScaleStep, rightScaleStep, leftRangeFactor, rightRangeFactor;
    };

    static Inputs InputsOf(const ScopeState& s, bool frame, int item9, int item10, int item4);
    // True when it computed.
    bool Pass(ScopeState& s, const Inputs& inputs);
    void Keep(const ScopeState& s);
    void Restore(ScopeState& s) const;

    std::optional<Inputs> inputs_;
    Results results_{};
    bool computed_ = false;
};

} // namespace duoscope
