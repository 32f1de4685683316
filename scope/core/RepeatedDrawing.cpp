/*
 * Gathers what a frame's picture depends on into one comparable value, from which RepeatedDrawing
 * tells whether drawing again would change anything.
 */
#include "RepeatedDrawing.h"

#include "TimeBase.h"

namespace duoscope {

DrawInputs DrawInputsOf(const ScopeState& s, FrameTrigger trigger, int timeBaseItem, int width,
                        int height, bool grid) {
    // The state is only read: the time base already applied and the one selected for this frame
    // are recorded side by side, so a pending change makes the inputs differ. The serial does the
    // same for a new delivery, even one with equal samples.
    return {.width = width,
            .height = height,
            .grid = grid,
            .trigger = trigger.channel,
            .window = trigger.window,
            .serial = s.CaptureSerial,
            .count = s.CaptureCount,
            .appliedTimeBase = s.AppliedTimeBase,
            .timeBase = SelectTimeBase(s, trigger.channel, timeBaseItem),
            .pointStep = s.PointStep,
            .pointSpacing = s.PointSpacing,
            .leftGain = s.LeftGain,
            .rightGain = s.RightGain,
            .leftRangeFactor = s.LeftRangeFactor,
            .rightRangeFactor = s.RightRangeFactor,
            .leftScaleStep = s.LeftScaleStep,
            .rightScaleStep = s.RightScaleStep,
            .leftVisible = s.LeftVisible,
            .rightVisible = s.RightVisible,
            .gridLevel = s.GridLevel};
}

} // namespace duoscope
