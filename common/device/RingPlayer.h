#pragma once

#include <cstdint>
#include <functional>

// Plays 16-bit mono at 44,100 samples per second from a ring of four
// buffers of 44,100 bytes (0.5 s). Each time a buffer has been played the
// fill callback runs on the GUI thread to compute it again.
class RingPlayer {
public:
    // buffer: room for kBufferBytes; size: in the buffer size, out the bytes
    // filled. A false result drops the buffer from the ring.
    using FillBuffer = std::function<bool(std::int16_t* buffer, int& size)>;

    static constexpr int kSampleRate = 44100;
    static constexpr int kBufferBytes = 44100;
    static constexpr int kNumBuffers = 4;

    virtual ~RingPlayer() = default;
    void setOnFillBuffer(FillBuffer callback) { onFillBuffer_ = std::move(callback); }
    // Opens the default output and fills the whole ring. False when already
    // open (nothing changes) or when the device cannot be opened.
    virtual bool start() = 0;

protected:
    FillBuffer onFillBuffer_;
};
