/*
 * Picks the kTimeBases index a frame is drawn with, from the trigger channel's frequency or from
 * the box item, and keeps in ScopeState what a click on the box means for later frames.
 */
#include "TimeBase.h"

namespace duoscope {

int TimeBaseForFrequency(double hz) {
    for (int b = 1; b < kFastestTimeBase; ++b)
        if (hz <= kTimeBases[b].upToHz)
            return b;
    // Entry 7's upToHz of 0.0 is never compared: above 1200 Hz the loop runs out and ends here.
    return kFastestTimeBase;
}

int SelectTimeBase(const ScopeState& s, TriggerChannel trigger, int comboBox1Item) {
    if (s.AutoTimeBase != 0) {
        switch (trigger) {
        case TriggerChannel::Left:
            return TimeBaseForFrequency(s.LeftFreq);
        case TriggerChannel::Right:
            return TimeBaseForFrequency(s.RightFreq);
        case TriggerChannel::None:
            return kNoTimeBase;
        }
        return kNoTimeBase;
    }
    return comboBox1Item >= 1 && comboBox1Item <= kFastestTimeBase ? comboBox1Item : kNoTimeBase;
}

void ComboBox1Click(ScopeState& s, int selectedItem) {
    s.AutoTimeBase = selectedItem == kComboBox1Automatic ? 1 : 0;
    if (selectedItem == kComboBox1Generator) {
        s.FreqFromGenerator = 1;
        s.AutoTimeBase = 1;
    } else {
        s.FreqFromGenerator = 0;
    }
}

} // namespace duoscope
