#pragma once

#include "ScopeState.h"
#include "TriggerChannel.h"

#include <cstdint>

class Canvas;

namespace duoscope {

constexpr int kTracePoints = 1000;

// Finds the trigger channel's falling zero crossing, retraces the previous
// frame's traces in black and draws both channels from that point on, then
// keeps what it drew for the next frame's erase. None draws nothing.
void DrawTriggeredTraces(Canvas& canvas, ScopeState& s, TriggerChannel trigger);

// The same from a trigger found already: `window` is its window start.
void DrawTraces(Canvas& canvas, ScopeState& s, std::uint16_t window);

} // namespace duoscope
