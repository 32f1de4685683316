#pragma once

#include "BurstRecorder.h"

#include <cstdint>
#include <string>
#include <vector>

// A recorder the test drives: start() opens a burst of two buffers unless
// the test refuses it, deliver() hands a chosen buffer to the callback as a
// filled one, and the burst ends when no buffer is left queued.
class FakeBurstRecorder final : public BurstRecorder {
public:
    bool start() override;
    // The callback's result. Outside a burst the buffer is delivered all the same.
    bool deliver(const std::int16_t* samples, int size);
    bool deliver(const std::vector<std::int16_t>& samples);

    bool running() const { return queued_ > 0; }
    // As when the stream reaches a device, or is moved to another.
    void name(std::string device) { NameDevice(std::move(device)); }

    bool canStart = true; // false: the device cannot be opened
    int starts = 0;       // every call of start()
    int bursts = 0;       // the starts that began a burst
    int lastSize = 0;     // the size the callback left in the last delivery

private:
    int queued_ = 0;
};
