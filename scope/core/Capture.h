#pragma once

#include "ScopeState.h"

namespace duoscope {

// The recording's delivery of one filled buffer of `size` bytes: interleaved
// little-endian 16-bit frames, first sample right, second left. Stores the
// samples from CaptureBuf[0] on and returns false, the component's result
// that declines the buffer, so the burst ends after the queued ones.
bool AudioIn1BufferFilled(ScopeState& s, const void* buffer, int size);

// CaptureCount, limited to what the channel arrays can hold.
int ChannelCount(const ScopeState& s);

// Entry i of the channel := CaptureBuf[2i + 1] (left) or CaptureBuf[2i]
// (right), for CaptureCount entries: twice the frames a buffer holds, so the
// upper half comes from capture entries no delivery writes.
void SplitLeftChannel(ScopeState& s);
void SplitRightChannel(ScopeState& s);

} // namespace duoscope
