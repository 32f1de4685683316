/*
 * Skips a measuring pass when nothing it depends on has changed since the last computed one. Each
 * public pass gathers its inputs from the scope state and compares them with the stored set; if
 * they differ it measures and keeps the results, otherwise it writes the kept results back into
 * the state. There is one slot for both kinds of pass, so alternating between them computes each
 * time.
 */
#include "FrameCache.h"

#include "Trigger.h"

namespace duoscope {

// Must be called before measuring, since several of these fields are also results of a pass. The
// serial grows with each stored buffer, so a new delivery counts as a change even if its samples
// are the same. Of the smoothed arrays only the entry at the sign start is compared.
FrameCache::Inputs FrameCache::InputsOf(const ScopeState& s, bool frame, int item9, int item10,
                                        int item4) {
    return {.frame = frame,
            .comboBox9Item = item9,
            .comboBox10Item = item10,
            .comboBox4Item = item4,
            .serial = s.CaptureSerial,
            .count = s.CaptureCount,
            .autoRangeLeft = s.AutoRangeLeft,
            .autoRangeRight = s.AutoRangeRight,
            .leftRange = s.LeftRange,
            .rightRange = s.RightRange,
            .leftRangeFactor = s.LeftRangeFactor,
            .rightRangeFactor = s.RightRangeFactor,
            .leftRmsFactor = s.LeftRmsFactor,
            .rightRmsFactor = s.RightRmsFactor,
            .freqFromGenerator = s.FreqFromGenerator,
            .gen1Freq = s.Gen1Freq,
            .rightPeak = s.RightPeak,
            .leftSignStart = s.LeftSignStart,
            .rightSignStart = s.RightSignStart,
            .leftSmoothAtStart = At(s.LeftSmooth, s.LeftSignStart),
            .rightSmoothAtStart = At(s.RightSmooth, s.RightSignStart)};
}

// Returns true when the caller has to measure and then call Keep. The stored inputs are those from
// before the measurement: a pass that alters one of them, say a range, makes the next pass compute
// again, until the values settle.
bool FrameCache::Pass(ScopeState& s, const Inputs& inputs) {
    computed_ = inputs != inputs_;
    if (computed_)
        inputs_ = inputs;
    else
        Restore(s);
    return computed_;
}

void FrameCache::Keep(const ScopeState& s) {
    Results& r = results_;
    r.leftPeak = s.LeftPeak;
    r.rightPeak = s.RightPeak;
    r.leftRms = s.LeftRms;
    r.rightRms = s.RightRms;
    r.leftFreq = s.LeftFreq;
    r.rightFreq = s.RightFreq;
    r.leftMeasFreq = s.LeftMeasFreq;
    r.rightMeasFreq = s.RightMeasFreq;
    r.leftSignStart = s.LeftSignStart;
    r.rightSignStart = s.RightSignStart;
    r.leftTrigger = s.LeftTrigger;
    r.rightTrigger = s.RightTrigger;
    r.leftRange = s.LeftRange;
    r.rightRange = s.RightRange;
    r.leftScaleStep = s.LeftScaleStep;
    r.rightScaleStep = s.RightScaleStep;
    r.leftRangeFactor = s.LeftRangeFactor;
    r.rightRangeFactor = s.RightRangeFactor;
}

// The arrays hold what the pass left: nothing else writes them, and a pass
// that computes replaces what is kept here.
void FrameCache::Restore(ScopeState& s) const {
    const Results& r = results_;
    s.LeftPeak = r.leftPeak;
    s.RightPeak = r.rightPeak;
    s.LeftRms = r.leftRms;
    s.RightRms = r.rightRms;
    s.LeftFreq = r.leftFreq;
    s.RightFreq = r.rightFreq;
    s.LeftMeasFreq = r.leftMeasFreq;
    s.RightMeasFreq = r.rightMeasFreq;
    s.LeftSignStart = r.leftSignStart;
    s.RightSignStart = r.rightSignStart;
    s.LeftTrigger = r.leftTrigger;
    s.RightTrigger = r.rightTrigger;
    s.LeftRange = r.leftRange;
    s.RightRange = r.rightRange;
    s.LeftScaleStep = r.leftScaleStep;
    s.RightScaleStep = r.rightScaleStep;
    s.LeftRangeFactor = r.leftRangeFactor;
    s.RightRangeFactor = r.rightRangeFactor;
}

FrameTrigger FrameCache::MeasureFrame(ScopeState& s, int comboBox9Item, int comboBox10Item,
                                      int comboBox4Item, FrameReadouts& out) {
    if (Pass(s, InputsOf(s, true, comboBox9Item, comboBox10Item, comboBox4Item))) {
        duoscope::MeasureFrame(s, comboBox9Item, comboBox10Item, results_.readouts);
        const TriggerChannel channel = PickTriggerChannel(s, comboBox4Item);
        // The trigger is searched after the measurement and before Keep, so that whatever the
        // search leaves in the state is kept too.
        results_.trigger = {channel, FindTrigger(s, channel)};
        Keep(s);
    }
    out = results_.readouts;
    return results_.trigger;
}

void FrameCache::MeasureReadouts(ScopeState& s, FrameReadouts& out) {
    // The false flag keeps this pass apart from a frame whose three items are all 0; without it a
    // frame could be handed the empty trigger set below.
    if (Pass(s, InputsOf(s, false, 0, 0, 0))) {
        duoscope::MeasureReadouts(s, results_.readouts);
        results_.trigger = {};
        Keep(s);
    }
    out = results_.readouts;
}

} // namespace duoscope
