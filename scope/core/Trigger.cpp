#include "Trigger.h"

#include <algorithm>

namespace duoscope {

namespace {

struct ChannelRefs {
    const SampleArray& x;
    SampleArray& smooth;
    std::uint16_t& signStart;
    std::uint16_t& trigger;
};

ChannelRefs Refs(ScopeState& s, TriggerChannel channel) {
    if (channel == TriggerChannel::Right)
        return {s.RightSamples, s.RightSmooth, s.RightSignStart, s.RightTrigger};
    return {s.LeftSamples, s.LeftSmooth, s.LeftSignStart, s.LeftTrigger};
}

// The last index a channel pass visits; the arrays end before a count could.
int LastIndex(const ScopeState& s) {
    return std::min<int>(s.CaptureCount, kArraySize - 1);
}

} // namespace

void FindFirstNegative(ScopeState& s, TriggerChannel channel) {
    if (channel == TriggerChannel::None)
        return;
    ChannelRefs c = Refs(s, channel);
    const int last = LastIndex(s);
    for (int i = 1; i <= last; ++i) {
        if (c.x[i] < 0) {
            c.signStart = static_cast<std::uint16_t>(i);
            c.smooth[i] = c.x[i];
            return;
        }
    }
}

void SmoothNegativeHalfWaves(ScopeState& s, TriggerChannel channel) {
    if (channel == TriggerChannel::None)
        return;
    ChannelRefs c = Refs(s, channel);
    const int last = LastIndex(s);
    constexpr double d = kSmoothDivisor;
    for (int i = c.signStart + 1; i <= last; ++i) {
        if (c.x[i] < 0) {
            const double prev = c.smooth[i - 1];
            // The conversion truncates toward zero, as the lag must.
            c.smooth[i] = static_cast<std::int32_t>(c.x[i] / d + prev - prev / d);
        } else {
            c.smooth[i] = 0;
        }
    }
}

std::uint16_t FindTrigger(ScopeState& s, TriggerChannel channel) {
    if (channel == TriggerChannel::None)
        return kNoTriggerWindow;
    FindFirstNegative(s, channel);
    SmoothNegativeHalfWaves(s, channel);
    ChannelRefs c = Refs(s, channel);
    std::uint16_t window = kNoTriggerWindow;
    // Compared as 16-bit words; the smoothing never leaves the 16-bit range,
    // so this is a comparison with zero.
    for (int p = c.signStart + 1; p < kTriggerSearchEnd; ++p) {
        if (static_cast<std::uint16_t>(c.smooth[p]) == 0 &&
            static_cast<std::uint16_t>(c.smooth[p + 1]) != 0) {
            window = static_cast<std::uint16_t>(p - 1);
            break;
        }
    }
    c.trigger = window;
    return window;
}

} // namespace duoscope
