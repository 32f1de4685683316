#pragma once

#include "ScopeState.h"

namespace duoscope {

// The channel a frame is triggered on; None when ComboBox4 has no item.
enum class TriggerChannel { None, Left, Right };

// ComboBox4's items; an editable box may also have none selected (-1).
constexpr int kTriggerAutomatic = 0;
constexpr int kTriggerFromLeft = 1;
constexpr int kTriggerFromRight = 2;

// The right channel wins the automatic choice only when clearly stronger,
// so that equal signals keep triggering on the left.
inline TriggerChannel PickTriggerChannel(const ScopeState& s, int comboBox4Item) {
    switch (comboBox4Item) {
    case kTriggerAutomatic:
        return s.RightPeak > 1.5 * s.LeftPeak ? TriggerChannel::Right : TriggerChannel::Left;
    case kTriggerFromLeft:
        return TriggerChannel::Left;
    case kTriggerFromRight:
        return TriggerChannel::Right;
    default:
        return TriggerChannel::None;
    }
}

} // namespace duoscope
