// What the window's rooms get of the devices: every input buffer while they
// listen, and the output while they hold it.
#include "ScopeFormFixture.h"

#include "InputListener.h"
#include "OutputSource.h"

#include <functional>

namespace {

using duoscope::InputListener;
using duoscope::OutputSource;

struct Listener final : InputListener {
    void burstStarted() override { ++bursts; }
    void bufferFilled(const std::int16_t*, int bytes) override {
        ++buffers;
        lastBytes = bytes;
        if (onBuffer)
            onBuffer();
    }
    bool keepRecording() const override { return keep; }

    int bursts = 0, buffers = 0, lastBytes = 0;
    bool keep = false;
    std::function<void()> onBuffer;
};

struct Constant final : OutputSource {
    explicit Constant(std::int16_t v) : value(v) {}
    void fillOutput(std::int16_t* buffer, int& size, std::int64_t) override {
        size = 200;
        std::fill(buffer, buffer + size / 2, value);
    }
    std::int16_t value;
};

class RoomSeams : public ScopeFormFixture {};

TEST_F(RoomSeams, ListenersGetEveryBufferAndKeepTheBurstGoingWhileAnyAsks) {
    const std::vector<std::int16_t> block(16000, 100);
    Listener a, b;
    form->AddInputListener(a);
    form->AddInputListener(b);
    while (recorder.running())
        recorder.deliver(block);
    a.buffers = b.buffers = 0;
    form->MyIdleEvent(); // the next burst
    EXPECT_EQ(a.bursts, 1);
    EXPECT_EQ(b.bursts, 1);

    EXPECT_FALSE(recorder.deliver(block)); // the scope declines; nobody asks
    b.keep = true;
    EXPECT_TRUE(recorder.deliver(block));
    EXPECT_EQ(a.buffers, 2);
    EXPECT_EQ(b.lastBytes, 32000);

    // One that takes itself off while it is called: the others still hear
    // the buffer, and it hears no more.
    a.onBuffer = [&] { form->RemoveInputListener(a); };
    EXPECT_TRUE(recorder.deliver(block));
    EXPECT_TRUE(recorder.deliver(block));
    EXPECT_EQ(a.buffers, 3);
    EXPECT_EQ(b.buffers, 4);
    form->RemoveInputListener(b);
    EXPECT_FALSE(recorder.deliver(block));
    EXPECT_EQ(b.buffers, 4);
}

TEST_F(RoomSeams, OneRoomHoldsTheOutputAndTheGeneratorsComeBackAfterIt) {
    s().Gen1Freq = 440;
    s().Gen1Amplitude = 1234;
    Constant first(7), second(9);
    ASSERT_TRUE(form->TakeOutput(first));
    EXPECT_FALSE(form->TakeOutput(second));
    ASSERT_TRUE(player.fill());
    EXPECT_EQ(player.size, 200);
    EXPECT_EQ(player.buffer[0], 7);

    // What the holder does to the generators' state is undone.
    s().Gen1Freq = 1000;
    form->GiveBackOutput(second); // not the holder: nothing
    EXPECT_TRUE(form->OutputTaken());
    form->GiveBackOutput(first);
    EXPECT_FALSE(form->OutputTaken());
    EXPECT_EQ(s().Gen1Freq, 440);
    EXPECT_EQ(s().Gen1Amplitude, 1234);
    ASSERT_TRUE(player.fill());
    EXPECT_EQ(player.size, RingPlayer::kBufferBytes);
    EXPECT_TRUE(form->TakeOutput(second));
}

} // namespace
