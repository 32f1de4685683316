#include "Capture.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace duoscope {

bool AudioIn1BufferFilled(ScopeState& s, const void* buffer, int size) {
    if (buffer == nullptr)
        return false;
    // A larger buffer than the capture array holds is not supported; keep
    // what fits rather than write past the array.
    const int count = std::clamp(size / 2, 0, kArraySize);
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    for (int i = 0; i < count; ++i) {
        const auto word = static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
        s.CaptureBuf[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(word);
    }
    s.CaptureCount = count;
    ++s.CaptureSerial;
    return false;
}

int ChannelCount(const ScopeState& s) {
    return std::clamp(s.CaptureCount, 0, kArraySize);
}

namespace {

void Split(const SampleArray& capture, SampleArray& channel, int count, int offset) {
    // Capture entries past the array's end read as 0 (before the first
    // delivery the count is 32,000 and the reads reach 63,999).
    const int inside = std::min(count, (kArraySize - offset + 1) / 2);
    for (int i = 0; i < inside; ++i)
        channel[static_cast<std::size_t>(i)] = capture[static_cast<std::size_t>(2 * i + offset)];
    for (int i = std::max(inside, 0); i < count; ++i)
        channel[static_cast<std::size_t>(i)] = 0;
}

} // namespace

void SplitLeftChannel(ScopeState& s) {
    Split(s.CaptureBuf, s.LeftSamples, ChannelCount(s), 1);
}

void SplitRightChannel(ScopeState& s) {
    Split(s.CaptureBuf, s.RightSamples, ChannelCount(s), 0);
}

} // namespace duoscope
