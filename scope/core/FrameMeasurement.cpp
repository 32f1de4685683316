/*
 * Both public passes share one routine, left channel before right; a null item pointer leaves the
 * ranges alone.
 */
#include "FrameMeasurement.h"

#include "Frequency.h"

namespace duoscope {

namespace {

// The range boxes' items, or none for a pass that keeps the ranges.
struct RangeItems {
    int left;
    int right;
};

void Measure(ScopeState& s, const RangeItems* ranges, FrameReadouts& out) {
    // Writes the peak text before RightAmplitude runs, so that text shows the right peak of the
    // previous pass.
    LeftAmplitude(s, out.leftLevel, out.peaks);
    out.leftRange = ranges ? ApplyLeftRange(s, ranges->left) : RangeChange{};
    out.leftPanel = LeftFrequency(s, out.leftFrequency);
    RightAmplitude(s, out.rightLevel);
    out.rightRange = ranges ? ApplyRightRange(s, ranges->right) : RangeChange{};
    // The threshold comes from RightRange and RightRangeFactor, so the range step must come first.
    out.rightPanel = RightFrequency(s, out.rightFrequency);
}

} // namespace

void MeasureFrame(ScopeState& s, int comboBox9Item, int comboBox10Item, FrameReadouts& out) {
    const RangeItems ranges{comboBox9Item, comboBox10Item};
    Measure(s, &ranges, out);
}

void MeasureReadouts(ScopeState& s, FrameReadouts& out) {
    Measure(s, nullptr, out);
}

} // namespace duoscope
