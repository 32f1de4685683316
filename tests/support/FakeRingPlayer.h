#pragma once

#include "RingPlayer.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// A player the test drives: start() fills the first block as the device
// does and then counts as open; fill() is the device asking for its next
// block. The last filled buffer and its size stay for the test to read.
class FakeRingPlayer final : public RingPlayer {
public:
    bool start() override;
    std::int64_t queuedFrames() const override { return open_ ? queued : 0; }
    std::optional<std::string> otherPlayer() const override { return other; }
    // The callback's result; `size` is what it left.
    bool fill();

    bool open() const { return open_; }
    // Closes the device, as when every buffer has dropped out of the ring.
    void close() { open_ = false; }
    // As when the stream reaches a device, or is moved to another.
    void name(std::string device) { NameDevice(std::move(device)); }

    bool canStart = true; // false: the device cannot be opened
    int starts = 0;       // every call of start()
    int fills = 0;        // every call of the callback
    std::array<std::int16_t, kBufferBytes / 2> buffer{};
    int size = 0;
    std::int64_t queued = 0;          // what queuedFrames() says while open
    std::optional<std::string> other; // who else plays on the output

private:
    bool open_ = false;
};
