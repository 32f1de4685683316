#pragma once

#include "SoundDevice.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Plays 16-bit mono at 44,100 samples per second in blocks of up to 44,100
// bytes (0.5 s). The fill callback computes each block on the GUI thread
// when the output needs it: the first at start, each next one once no more
// than kLeadBytes of the blocks before it are left to play. A change of
// what the fill computes is therefore heard within the lead and one block
// (0.6 s for blocks of 0.5 s), and a block's first sample plays the lead
// after its fill returned, plus what the output device itself delays.
class RingPlayer : public SoundDevice {
public:
    // buffer: room for kBufferBytes; size: in the buffer size, out the bytes
    // filled. A false result ends the output once what was filled has played.
    using FillBuffer = std::function<bool(std::int16_t* buffer, int& size)>;

    static constexpr int kSampleRate = 44100;
    static constexpr int kBufferBytes = 44100;
    // Blocks a player keeps room for; no more than two are ever filled and
    // unplayed at once.
    static constexpr int kNumBuffers = 4;
    // 0.1 s: what is queued beyond the block that plays when the next one is
    // computed; room enough for a busy GUI thread to come round.
    static constexpr int kLeadBytes = kSampleRate / 10 * 2;

    void setOnFillBuffer(FillBuffer callback) { onFillBuffer_ = std::move(callback); }
    // Opens the default output and fills its first block. False when already
    // open (nothing changes) or when the device cannot be opened or the first
    // block is refused.
    virtual bool start() = 0;
    // Frames given to the output and not yet heard, as far as the output
    // knows now: inside a fill, the new block's first sample is heard this
    // many frames after the fill returns (about the lead, for every block
    // but the first). 0 while closed.
    virtual std::int64_t queuedFrames() const = 0;
    // Another program of ours that plays on the output this one plays on
    // (or would play on, before it is open), as "ovtone30 (proces 4242)";
    // nothing when none does, or where the output cannot tell.
    virtual std::optional<std::string> otherPlayer() const { return std::nullopt; }
    // Whether otherPlayer() speaks of the output as it is now: false until
    // the output has first been able to ask.
    virtual bool knowsOtherPlayers() const { return true; }

protected:
    FillBuffer onFillBuffer_;
};
