#pragma once

#include <array>
#include <cstdint>

namespace duoscope {

enum class SpectrumChannel { Left, Right };

// The last frames of both channels as the input delivered them, in fixed
// storage, counted from the first: what the spectrum, the table of
// harmonics and the spectrogram are computed from, on the next update,
// long after the buffer is gone.
class InputHistory {
public:
    static constexpr int kCapacity = 1 << 17; // frames, about 3 s

    // Interleaved 16-bit frames, right sample first.
    void append(const std::int16_t* interleaved, int frames);
    // What follows does not continue what came before (a new burst).
    void breakHere() {
        if (written_ > breakAt_)
            ++breaks_;
        breakAt_ = written_;
    }
    // Breaks after some frames had come.
    int breaks() const { return breaks_; }
    void clear();

    // Frames delivered so far.
    std::int64_t written() const { return written_; }
    // Frames since the last break that are still kept, up to `end`.
    std::int64_t continuousBefore(std::int64_t end) const;

    // Frames [end − count, end) of one channel; they must be kept.
    void copy(SpectrumChannel channel, std::int64_t end, int count, double* out) const;

private:
    std::array<std::int16_t, kCapacity> left_{};
    std::array<std::int16_t, kCapacity> right_{};
    std::int64_t written_ = 0;
    std::int64_t breakAt_ = 0;
    int breaks_ = 0;
};

} // namespace duoscope
