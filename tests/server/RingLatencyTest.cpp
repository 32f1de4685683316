// How soon a change of what duoscope's ring computes is heard on the test
// server's sink "cable": the ring holds three filled blocks whatever their
// size, so swept blocks of 10,000 bytes bring a change within half a
// second and blocks of 0.5 s keep it at 1.5 to 2 s. The exact figures are
// the benchmark's; the upper bounds here are generous.
#include "MonitorRecorder.h"
#include "Pactl.h"
#include "PulseRingPlayer.h"
#include "RingChangeProbe.h"

#include <gtest/gtest.h>

TEST(RingLatency, ThreeBlocksWaitWhateverTheirSize) {
    SOUNDLAB_NEED_SOUND_SERVER();
    ASSERT_TRUE(Pactl({"set-sink-volume", "cable", "100%"}));
    const struct {
        int blockBytes;
        double atLeast;
        double atMost;
    } cases[] = {
        // Swept blocks: three and a part of 0.113 s each.
        {10000, 0.3, 0.8},
        // Two generators: three and a part of 0.5 s each.
        {44100, 1.45, 3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blockBytes);
        PulseRingPlayer player;
        RingChangeProbe probe(player, c.blockBytes);
        ASSERT_TRUE(probe.ok());
        ASSERT_TRUE(player.start());
        const double seconds = probe.measure();
        ASSERT_GE(seconds, 0) << "no change heard";
        EXPECT_GE(seconds, c.atLeast);
        EXPECT_LE(seconds, c.atMost);
    }
}
