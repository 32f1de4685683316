#pragma once

#include <array>
#include <cstdint>

namespace duoscope {

// The last kFrames frames of the input, both channels, in the order they
// came: each delivered buffer is copied in (nothing is allocated), and any
// stretch still held is read out by its place in the count of frames, as
// the rooms that measure the live input need it, long after the buffer is
// gone. Where the input broke off (a new burst, a stretch the server
// skipped), what follows does not continue what came before.
class InputHistory {
public:
    static constexpr int kFrames = 1 << 17; // 2.97 s

    // Interleaved frames, right sample first.
    void append(const std::int16_t* interleaved, int frames);
    // Forgets everything: the count starts at 0 again.
    void clear();

    // Frames appended since the start or the last clear.
    std::int64_t total() const { return total_; }
    // The oldest frame still held.
    std::int64_t first() const { return total_ > kFrames ? total_ - kFrames : 0; }

    // What comes next does not continue what came before.
    void breakHere() {
        if (total_ > breakAt_)
            ++breaks_;
        breakAt_ = total_;
    }
    // Breaks after some frames had come.
    int breaks() const { return breaks_; }
    // Frames before `end` since the last break that are still held.
    std::int64_t continuousBefore(std::int64_t end) const;

    // `count` frames from frame `from` on, interleaved, into `out`; false,
    // writing nothing, unless all of them are held.
    bool copy(std::int64_t from, int count, std::int16_t* out) const;
    // One channel's frames [end − count, end), the right one the first of
    // each frame; they must be held.
    void copyChannel(bool right, std::int64_t end, int count, double* out) const;

private:
    std::array<std::int16_t, 2 * kFrames> samples_{};
    std::int64_t total_ = 0;
    std::int64_t breakAt_ = 0;
    int breaks_ = 0;
};

} // namespace duoscope
