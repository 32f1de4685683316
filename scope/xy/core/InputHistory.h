#pragma once

#include <array>
#include <cstdint>

namespace duoscope {

// The last kFrames frames of the input, both channels, in the order they
// came: each delivered buffer is copied in (nothing is allocated), and any
// stretch still held is read out by its place in the count of frames.
class InputHistory {
public:
    static constexpr int kFrames = 1 << 16; // 1.49 s

    // Interleaved frames, right sample first.
    void append(const std::int16_t* interleaved, int frames);
    // Forgets everything: the count starts at 0 again.
    void clear();

    // Frames appended since the start or the last clear.
    std::int64_t total() const { return total_; }
    // The oldest frame still held.
    std::int64_t first() const { return total_ > kFrames ? total_ - kFrames : 0; }

    // `count` frames from frame `from` on, interleaved, into `out`; false,
    // writing nothing, unless all of them are held.
    bool copy(std::int64_t from, int count, std::int16_t* out) const;

private:
    std::array<std::int16_t, 2 * kFrames> samples_{};
    std::int64_t total_ = 0;
};

} // namespace duoscope
