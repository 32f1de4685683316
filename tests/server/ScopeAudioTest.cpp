// duoscope's devices against the test server of scripts/sound-server.sh: the
// null sink "cable" (default output) whose monitor is remapped into the
// default source "cable_in", so the generator comes back on both channels.
#include "EventLoopWait.h"
#include "Generator.h"
#include "MonitorRecorder.h"
#include "Pactl.h"
#include "PulseBurstRecorder.h"
#include "PulseRingPlayer.h"
#include "UnitGain.h"

#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using duoscope::ScopeState;

class NoFields final : public duoscope::SweptFields {
public:
    std::string_view text(Field) override { return "1"; }
    void setText(Field, std::string_view) override {}
    void reportNotInteger(Field, std::string_view) override {}
};

// One burst's frames as (right, left) pairs, i.e. in buffer order.
using Burst = std::vector<std::int16_t>;

class ScopeAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        SOUNDLAB_NEED_SOUND_SERVER();
        // Unit gain all the way, whatever an earlier test left.
        ASSERT_TRUE(SetUnitGain({kCable, kCableMonitor, kCableIn}));
        ASSERT_TRUE(Pactl({"set-default-source", "cable_in"}));

        int size = RingPlayer::kBufferBytes;
        ASSERT_TRUE(duoscope::AudioOut1FillBuffer(*state, block.data(), size, fields));
        player.setOnFillBuffer([this](std::int16_t* buffer, int& size) {
            ++fills;
            const bool ok = duoscope::AudioOut1FillBuffer(*state, buffer, size, fields);
            filled.insert(filled.end(), buffer, buffer + size / 2);
            return ok;
        });
        recorder.setOnBufferFilled([this](const std::int16_t* samples, int& size) {
            burst.insert(burst.end(), samples, samples + size / 2);
            ++deliveries;
            return false;
        });
    }

    void TearDown() override { Pactl({"set-default-source", "cable_in"}); }

    std::optional<Burst> recordBurst() {
        burst.clear();
        deliveries = 0;
        if (!recorder.start())
            return std::nullopt;
        EXPECT_FALSE(recorder.start()) << "a second start while the burst runs";
        if (!WaitInEventLoop([this] { return deliveries == 2; }, 30000))
            return std::nullopt;
        // The device closes itself after the last buffer.
        if (!WaitInEventLoop([this] { return !recorder.running(); }, 30000))
            return std::nullopt;
        return burst;
    }

    // Frame i of the burst on both channels is sample (k + i) of the endless
    // repetition of the generator's block, for one k.
    ::testing::AssertionResult holdsTheBlock(const Burst& b) const {
        const int frames = static_cast<int>(b.size() / 2);
        const int period = static_cast<int>(block.size());
        for (int k = 0; k < period; ++k) {
            int i = 0;
            while (i < frames && b[2 * i] == block[(k + i) % period] &&
                   b[2 * i + 1] == block[(k + i) % period])
                ++i;
            if (i == frames)
                return ::testing::AssertionSuccess() << "at " << k;
        }
        // Where the burst leaves the block: the first few runs that follow it.
        std::string runs;
        for (int start = 0, n = 0; start < frames && n < 4; ++n) {
            int longest = 0;
            int at = 0;
            for (int k = 0; k < period; ++k) {
                int i = start;
                while (i < frames && b[2 * i + 1] == block[(k + i - start) % period])
                    ++i;
                if (i - start > longest) {
                    longest = i - start;
                    at = k;
                }
            }
            runs += " frames " + std::to_string(start) + "+" + std::to_string(longest) +
                    " from sample " + std::to_string(at) + ";";
            start += std::max(longest, 1);
        }
        return ::testing::AssertionFailure() << "no alignment:" << runs;
    }

    static bool hasSilence(const Burst& b) {
        int run = 0;
        for (std::size_t i = 0; i + 1 < b.size(); i += 2) {
            run = b[i] == 0 && b[i + 1] == 0 ? run + 1 : 0;
            if (run == 10)
                return true;
        }
        return false;
    }

    std::unique_ptr<ScopeState> state = std::make_unique<ScopeState>();
    NoFields fields;
    std::array<std::int16_t, RingPlayer::kBufferBytes / 2> block{};
    PulseRingPlayer player;
    PulseBurstRecorder recorder;
    Burst burst;
    int deliveries = 0;
    int fills = 0;
    std::vector<std::int16_t> filled; // every block the player was given, in order
};

TEST_F(ScopeAudioTest, GeneratorComesBackSampleExact) {
    ASSERT_TRUE(player.start());
    EXPECT_FALSE(player.start()) << "a second start while the ring plays";
    // The sink keeps room for a block beside the lead, no more: a change is
    // heard within 0.6 s.
    EXPECT_GE(player.sinkBufferBytes(), RingPlayer::kBufferBytes + RingPlayer::kLeadBytes);
    EXPECT_LE(player.sinkBufferBytes(), RingPlayer::kBufferBytes + RingPlayer::kLeadBytes + 4410);

    std::optional<Burst> b;
    for (int tries = 0; tries < 20; ++tries) {
        b = recordBurst();
        ASSERT_TRUE(b.has_value());
        ASSERT_EQ(b->size(), 2u * 16000u);
        if (!hasSilence(*b))
            break;
    }
    ASSERT_FALSE(hasSilence(*b)) << "the output never reached the input";
    EXPECT_TRUE(holdsTheBlock(*b));
    // A new burst starts with fresh sound, nothing left from the last one;
    // waiting for the ring to be refilled lets the last one's sound grow
    // stale. A burst with a gap (the output ran dry on a busy machine) is
    // taken again; stale sound shows as a jump, not as a gap.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(::testing::Message() << "burst " << i + 2);
        const int filled = fills;
        ASSERT_TRUE(WaitInEventLoop([&] { return fills > filled; }, 30000));
        std::optional<Burst> next;
        for (int tries = 0; tries < 5; ++tries) {
            next = recordBurst();
            ASSERT_TRUE(next.has_value());
            if (!hasSilence(*next))
                break;
        }
        EXPECT_TRUE(holdsTheBlock(*next));
    }
}

// Two odd frequencies, whose sines go on from one block into the next: what
// comes back is the blocks as they were filled, one after the other, sample
// for sample.
TEST_F(ScopeAudioTest, PlaysTheFilledBlocksOneAfterTheOther) {
    state->Gen1Freq = 101;
    state->Gen2Freq = 997;
    state->Gen2Amplitude = 3000;
    ASSERT_TRUE(player.start());
    for (int burstNo = 0; burstNo < 3; ++burstNo) {
        SCOPED_TRACE(::testing::Message() << "burst " << burstNo + 1);
        std::optional<Burst> b;
        for (int tries = 0; tries < 20; ++tries) {
            b = recordBurst();
            ASSERT_TRUE(b.has_value());
            if (!hasSilence(*b))
                break;
        }
        ASSERT_FALSE(hasSilence(*b)) << "the output never reached the input";
        // Where the burst begins in what was filled.
        const std::size_t frames = b->size() / 2;
        bool found = false;
        for (std::size_t k = 0; k + frames <= filled.size() && !found; ++k) {
            std::size_t i = 0;
            while (i < frames && (*b)[2 * i] == filled[k + i] && (*b)[2 * i + 1] == filled[k + i])
                ++i;
            found = i == frames;
        }
        EXPECT_TRUE(found) << "the burst is no stretch of the filled blocks";
        // The next burst from later blocks.
        const int filledBefore = fills;
        ASSERT_TRUE(WaitInEventLoop([&] { return fills > filledBefore; }, 30000));
    }
}

// Bursts come from whatever the server calls its default source, not from a
// device chosen when the recorder was made.
TEST_F(ScopeAudioTest, RecordsFromTheServersDefaultSource) {
    ASSERT_TRUE(player.start());
    const struct {
        const char* source;
        bool signal;
    } cases[] = {{"aux2", false}, {"cable.monitor", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        ASSERT_TRUE(Pactl({"set-default-source", c.source}));
        // The first burst may still have begun before the change was heard.
        ASSERT_TRUE(recordBurst().has_value());
        std::optional<Burst> b;
        for (int tries = 0; tries < 20; ++tries) {
            b = recordBurst();
            ASSERT_TRUE(b.has_value());
            if (!c.signal || !hasSilence(*b))
                break;
        }
        if (c.signal) {
            EXPECT_TRUE(holdsTheBlock(*b));
        } else {
            EXPECT_EQ(*b, Burst(b->size(), 0));
        }
    }
}

} // namespace
