// The XY window's history of the input: the newest frames in their order,
// across the ring's end, by their place in the count.
#include "InputHistory.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using duoscope::InputHistory;

// Frame n is (n, -n), modulo 16 bits.
std::vector<std::int16_t> Frames(std::int64_t from, int count) {
    std::vector<std::int16_t> v(static_cast<std::size_t>(2 * count));
    for (int i = 0; i < count; ++i) {
        v[static_cast<std::size_t>(2 * i)] = static_cast<std::int16_t>(from + i);
        v[static_cast<std::size_t>(2 * i + 1)] = static_cast<std::int16_t>(-(from + i));
    }
    return v;
}

TEST(InputHistory, KeepsTheNewestFramesInOrder) {
    auto history = std::make_unique<InputHistory>();
    std::int64_t total = 0;
    // Buffers of 8000 frames, as the input delivers them, well past the end.
    for (int b = 0; b < 20; ++b) {
        const auto buffer = Frames(total, 8000);
        history->append(buffer.data(), 8000);
        total += 8000;
    }
    EXPECT_EQ(history->total(), total);
    EXPECT_EQ(history->first(), total - InputHistory::kFrames);
    const struct {
        std::int64_t from;
        int count;
        bool held;
    } cases[] = {
        {total - 32768, 32768, true},
        {history->first(), InputHistory::kFrames, true},
        {total - 1, 1, true},
        {total - 100, 100, true},
        {history->first() - 1, 10, false},
        {total - 10, 11, false},
        {total, 0, true},
    };
    for (const auto& c : cases) {
        std::vector<std::int16_t> out(static_cast<std::size_t>(2 * c.count + 2), 77);
        EXPECT_EQ(history->copy(c.from, c.count, out.data()), c.held) << c.from;
        if (c.held) {
            const auto expected = Frames(c.from, c.count);
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin())) << c.from;
            EXPECT_EQ(out[static_cast<std::size_t>(2 * c.count)], 77);
        } else {
            EXPECT_EQ(out[0], 77);
        }
    }
    // A buffer larger than the history leaves its newest frames.
    const auto huge = Frames(total, InputHistory::kFrames + 5);
    history->append(huge.data(), InputHistory::kFrames + 5);
    total += InputHistory::kFrames + 5;
    std::vector<std::int16_t> out(2);
    ASSERT_TRUE(history->copy(total - 1, 1, out.data()));
    EXPECT_EQ(out[0], static_cast<std::int16_t>(total - 1));
    history->clear();
    EXPECT_EQ(history->total(), 0);
    EXPECT_FALSE(history->copy(0, 1, out.data()));
}

} // namespace
