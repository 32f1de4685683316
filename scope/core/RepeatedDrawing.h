#pragma once

#include "FrameCache.h"
#include "ScopeState.h"
#include "TriggerChannel.h"

#include <cstdint>
#include <optional>

namespace duoscope {

// What a frame draws from: the window's size, the trigger and its window
// start in the block, the time base it applies (and rules), and what turns
// samples into pixels. The traces it erases are those the frame
// before drew.
struct DrawInputs {
    int width = 0, height = 0;
    bool grid = false; // the idle pass's grid before the frame
    TriggerChannel trigger = TriggerChannel::None;
    std::uint16_t window = 0;
    std::uint64_t serial = 0;
    std::int32_t count = 0;
    int appliedTimeBase = kNoTimeBase, timeBase = kNoTimeBase;
    std::int32_t pointStep = 0;
    double pointSpacing = 0.0;
    double leftGain = 0.0, rightGain = 0.0;
    double leftRangeFactor = 0.0, rightRangeFactor = 0.0;
    double leftScaleStep = 0.0, rightScaleStep = 0.0;
    std::int32_t leftVisible = 0, rightVisible = 0;
    std::uint16_t gridLevel = 0;
    bool operator==(const DrawInputs&) const = default;
};

// A frame's inputs as the state holds them before it draws; `timeBaseItem`
// is ComboBox1's item, `grid` whether the idle pass's grid comes first.
DrawInputs DrawInputsOf(const ScopeState& s, FrameTrigger trigger, int timeBaseItem, int width,
                        int height, bool grid);

// Every drawing operation of a frame sets pixels to a colour of its own,
// whatever they held, so a frame that does what the frame before did leaves
// the picture as it was. Such is a frame whose inputs are those of the
// previous frame when these were those of the one before as well (it
// erases the traces that it draws), drawn on the picture the previous frame
// left.
class RepeatedDrawing {
public:
    // Whether a frame from `inputs` would change nothing of a picture now
    // at `revision`.
    bool unchanged(const DrawInputs& inputs, std::uint64_t revision) const {
        return revision == revision_ && last_ && before_ && inputs == *last_ && *last_ == *before_;
    }
    // A frame from `inputs` was drawn and left the picture at `revision`.
    void drawn(const DrawInputs& inputs, std::uint64_t revision) {
        before_ = last_;
        last_ = inputs;
        revision_ = revision;
    }

private:
    std::optional<DrawInputs> last_, before_;
    std::uint64_t revision_ = 0;
};

} // namespace duoscope
