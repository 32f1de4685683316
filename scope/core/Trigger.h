#pragma once

#include "ScopeState.h"
#include "TriggerChannel.h"

#include <cstdint>

namespace duoscope {

constexpr int kSmoothDivisor = 16;
// The search gives up here, so a frame never reads past the filled arrays'
// reach: the window then starts where no split writes (all zero).
constexpr int kTriggerSearchEnd = 20000;
constexpr std::uint16_t kNoTriggerWindow = kTriggerSearchEnd - 2;

// The first negative sample from index 1 on becomes the channel's sign start
// and seeds the smoothing; without one, nothing changes.
void FindFirstNegative(ScopeState& s, TriggerChannel channel);

// Follows the negative half-waves from the sign start on with a first-order
// lag; zero wherever the input is zero or positive.
void SmoothNegativeHalfWaves(ScopeState& s, TriggerChannel channel);

// The falling zero crossing: returns the window start of the frame and keeps
// it in LeftTrigger or RightTrigger. Refreshes the channel's smoothing.
std::uint16_t FindTrigger(ScopeState& s, TriggerChannel channel);

} // namespace duoscope
