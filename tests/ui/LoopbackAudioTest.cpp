// The program's own cable from the output to the input, with no sound
// server, on a clock the tests move.
#include "LoopbackAudio.h"
#include "Signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr std::int64_t kNsPerFrame = 1'000'000'000 / 44100;

// Every fill writes its own number into all its samples, so each recorded
// frame tells which fill it came from.
class LoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio.player().setOnFillBuffer([this](std::int16_t* buffer, int& size) {
            ++fills;
            size = fillSize;
            for (int i = 0; i < size / 2; ++i)
                buffer[i] = static_cast<std::int16_t>(fills);
            return fills != refuseFill;
        });
        audio.recorder().setOnBufferFilled([this](const std::int16_t* samples, int& size) {
            sizes.push_back(size);
            recorded.insert(recorded.end(), samples, samples + size / 2);
            return keepRecording;
        });
    }

    // Moves the clock on in ticks of 10 ms, as the timer does, until every
    // frame before `frame` has played.
    void runUntilFrame(std::int64_t frame) { runUntilFrame(audio, frame); }
    void runUntilFrame(LoopbackAudio& a, std::int64_t frame) {
        const std::int64_t end = frame * 1'000'000'000 / 44100 + kNsPerFrame / 2;
        while (now < end) {
            now = std::min(now + 10'000'000, end);
            a.advance();
        }
    }

    std::int64_t now = 0;
    LoopbackAudio audio{[this] { return now; }};
    int fills = 0;
    int fillSize = 44100;
    int refuseFill = 0;
    bool keepRecording = false;
    std::vector<int> sizes;
    std::vector<std::int16_t> recorded;
};

// The first block is computed at the start, each next one once no more
// than the lead (4,410 frames) of the one that plays is left: it sounds the
// lead after it was computed, and a change is heard at most a block and the
// lead later. Inside the fill the player tells how long from now that is,
// also while a tick catches up with frames that fell due before now.
TEST_F(LoopbackTest, ComputesEachBlockWhenTheLeadIsLeft) {
    const struct {
        int size;
        int frames; // per block
    } cases[] = {{44100, 22050}, {10000, 5000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        LoopbackAudio loop{[this] { return now; }};
        int calls = 0;
        std::vector<std::int64_t> heardAt; // as each fill foretells its first frame
        loop.player().setOnFillBuffer([&](std::int16_t* buffer, int& size) {
            size = c.size;
            ++calls;
            heardAt.push_back(now / 1000 * 44100 / 1'000'000 + loop.player().queuedFrames());
            for (int i = 0; i < size / 2; ++i)
                buffer[i] = static_cast<std::int16_t>(calls);
            return true;
        });
        std::vector<std::int16_t> heard;
        loop.recorder().setOnBufferFilled([&](const std::int16_t* samples, int& size) {
            heard.insert(heard.end(), samples, samples + size / 2);
            return true;
        });
        now = 0;
        ASSERT_TRUE(loop.player().start());
        EXPECT_EQ(calls, 1);
        ASSERT_TRUE(loop.recorder().start());
        const int lead = 4410;
        runUntilFrame(loop, c.frames - lead - 1);
        EXPECT_EQ(calls, 1);
        runUntilFrame(loop, c.frames - lead);
        EXPECT_EQ(calls, 2);
        // After the fill: the lead and the new block.
        EXPECT_EQ(loop.player().queuedFrames(), lead + c.frames);
        runUntilFrame(loop, 5 * c.frames - lead);
        EXPECT_EQ(calls, 6);
        // The second fill is heard right after the first block, the fifth
        // after the fourth.
        runUntilFrame(loop, 4 * c.frames + 8000);
        ASSERT_GT(heard.size(), 2u * (4 * c.frames));
        EXPECT_EQ(heard[2 * (c.frames - 1)], 1);
        EXPECT_EQ(heard[2 * c.frames], 2);
        EXPECT_EQ(heard[2 * c.frames + 1], 2);
        EXPECT_EQ(heard[2 * (4 * c.frames)], 5);
        ASSERT_EQ(heardAt.size(), static_cast<std::size_t>(calls));
        for (std::size_t i = 0; i < 5; ++i) {
            const auto at = static_cast<std::size_t>(heardAt[i]);
            EXPECT_EQ(at, i * static_cast<std::size_t>(c.frames)) << "fill " << i + 1;
            ASSERT_LT(2 * at, heard.size());
            EXPECT_EQ(heard[2 * at], static_cast<std::int16_t>(i + 1)) << "fill " << i + 1;
            if (at > 0) {
                EXPECT_EQ(heard[2 * (at - 1)], static_cast<std::int16_t>(i)) << "fill " << i + 1;
            }
        }
    }
}

TEST_F(LoopbackTest, BurstIsTwoBuffersThenTheDeviceStops) {
    ASSERT_TRUE(audio.player().start());
    ASSERT_TRUE(audio.recorder().start());
    EXPECT_FALSE(audio.recorder().start());
    runUntilFrame(7999);
    EXPECT_TRUE(sizes.empty());
    runUntilFrame(8000);
    EXPECT_EQ(sizes, std::vector<int>{32000});
    EXPECT_FALSE(audio.recorder().start());
    runUntilFrame(30000);
    EXPECT_EQ(sizes, (std::vector<int>{32000, 32000}));
    // Both channels, every frame, from the first block.
    EXPECT_EQ(recorded, std::vector<std::int16_t>(32000, 1));
    EXPECT_TRUE(audio.recorder().start());
}

TEST_F(LoopbackTest, AcceptedBuffersKeepRecording) {
    keepRecording = true;
    ASSERT_TRUE(audio.recorder().start());
    runUntilFrame(3 * 8000);
    EXPECT_EQ(sizes.size(), 3u);
    EXPECT_FALSE(audio.recorder().start());
    // Nothing plays: silence.
    EXPECT_EQ(recorded, std::vector<std::int16_t>(48000, 0));
}

// A delivery says how long ago its first frame was recorded; after a stall
// longer than the loopback catches up on, the burst ends, for what it would
// record next does not follow on from what it has.
TEST_F(LoopbackTest, DeliveriesTellTheirAgeAndAStallEndsTheBurst) {
    keepRecording = true;
    std::vector<std::int64_t> ages;
    audio.recorder().setOnBufferFilled([&](const std::int16_t*, int& size) {
        sizes.push_back(size);
        ages.push_back(audio.recorder().deliveredAgeFrames().value_or(-1));
        return keepRecording;
    });
    ASSERT_TRUE(audio.recorder().start());
    // One tick of 10 ms (441 frames) brings both buffers in, the first
    // recorded a buffer and the rest of the tick ago.
    runUntilFrame(2 * 8000 - 300);
    now += 10'000'000;
    audio.advance();
    ASSERT_EQ(ages.size(), 2u);
    const std::int64_t at = now / 1000 * 44100 / 1'000'000;
    EXPECT_EQ(ages[1], at - 8000);
    EXPECT_EQ(audio.recorder().deliveredAgeFrames(), std::nullopt);
    // Two seconds stood still.
    now += 2'000'000'000;
    audio.advance();
    EXPECT_EQ(ages.size(), 2u);
    EXPECT_TRUE(audio.recorder().start());
}

TEST_F(LoopbackTest, PlayerStartAndRefusedBuffers) {
    refuseFill = 1;
    EXPECT_FALSE(audio.player().start());
    EXPECT_EQ(fills, 1);
    // The third fill is refused: the second block plays to its end, and the
    // output ends with it.
    refuseFill = 3;
    keepRecording = true;
    ASSERT_TRUE(audio.player().start());
    EXPECT_FALSE(audio.player().start());
    EXPECT_EQ(fills, 2);
    ASSERT_TRUE(audio.recorder().start());
    runUntilFrame(22050 + 8000);
    EXPECT_EQ(fills, 3);
    const struct {
        int frame;
        std::int16_t fill;
    } heard[] = {{0, 2}, {22049, 2}, {22050, 0}, {23999, 0}};
    for (const auto& h : heard) {
        EXPECT_EQ(recorded.at(2 * h.frame), h.fill) << h.frame;
        EXPECT_EQ(recorded.at(2 * h.frame + 1), h.fill) << h.frame;
    }
    // The device closed: a start opens it again.
    audio.player().setOnFillBuffer([](std::int16_t*, int&) { return true; });
    EXPECT_TRUE(audio.player().start());
}

// A circuit before the left channel: the right keeps the generator, late by
// as much as the circuit's answer on the left. The circuit runs from the
// first played frame on, while no burst records too.
TEST_F(LoopbackTest, CircuitLiesBeforeTheLeftChannel) {
    const std::vector<std::int16_t> block = testsignals::Sine(482, 9000, 22050);
    audio.player().setOnFillBuffer([&](std::int16_t* buffer, int& size) {
        std::copy(block.begin(), block.end(), buffer);
        size = 44100;
        return true;
    });
    int changes = 0;
    QObject::connect(&audio, &LoopbackAudio::benchChanged, [&] { ++changes; });
    const Circuit circuit = DefaultCircuit(CircuitKind::RcLowPass);
    audio.setCircuit(circuit);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(audio.bench().model().circuit(), circuit);

    ASSERT_TRUE(audio.player().start());
    runUntilFrame(1000);
    ASSERT_TRUE(audio.recorder().start());
    runUntilFrame(1000 + 16000);
    ASSERT_EQ(recorded.size(), 32000u);

    LoopbackBench bench;
    bench.setCircuit(circuit);
    for (int f = 0; f < 1000; ++f)
        bench.Process(block[f]);
    for (int i = 0; i < 16000; ++i) {
        const InputFrame expected = bench.Process(block[(1000 + i) % 22050]);
        ASSERT_EQ(recorded[2 * i], expected.first) << i;
        ASSERT_EQ(recorded[2 * i + 1], expected.second) << i;
        ASSERT_EQ(recorded[2 * i], block[1000 + i - bench.model().latency()]) << i;
    }
    audio.setNoise(10.0, 10.0);
    EXPECT_EQ(changes, 2);
}

// Wired apart, R hears the first part of every block and L the second,
// from the fill that gives the parts; without one, R hears the block and L
// silence. The parts play as their block does, fill by fill.
TEST_F(LoopbackTest, GeneratorsApartReachTheirOwnChannels) {
    audio.setWiring(Wiring::Generators);
    keepRecording = true;
    ASSERT_TRUE(audio.player().start());
    ASSERT_TRUE(audio.recorder().start());
    runUntilFrame(8000);
    ASSERT_EQ(recorded.size(), 16000u);
    EXPECT_EQ(recorded[0], 1);
    EXPECT_EQ(recorded[1], 0);
    EXPECT_EQ(recorded[15998], 1);
    EXPECT_EQ(recorded[15999], 0);

    int partFills = 0;
    audio.setOnFillParts(
        [&](std::int16_t* block, std::int16_t* first, std::int16_t* second, int& size) {
            ++partFills;
            size = 1000;
            for (int i = 0; i < size / 2; ++i) {
                block[i] = 7;
                first[i] = static_cast<std::int16_t>(100 + partFills);
                second[i] = static_cast<std::int16_t>(-100 - partFills);
            }
            return true;
        });
    // The next block comes from the parts' fill: 500 frames each.
    runUntilFrame(3 * 8000);
    const std::size_t at = 2 * (22050 + 100);
    ASSERT_GT(recorded.size(), at + 2 * 1000);
    EXPECT_EQ(recorded[at], 101);
    EXPECT_EQ(recorded[at + 1], -101);
    EXPECT_EQ(recorded[at + 2 * 500], 102);
    EXPECT_EQ(recorded[at + 2 * 500 + 1], -102);
    EXPECT_EQ(fills, 1);
}

} // namespace
