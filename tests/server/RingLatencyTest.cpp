// How soon a change of what duoscope's ring computes is heard on the test
// server's sink "cable": a block is computed once no more than the lead
// (0.1 s) is left of the one before it, so a change is heard within the
// lead and one block: 0.6 s for blocks of 0.5 s, 0.21 s for swept blocks of
// 10,000 bytes, and what the sink itself delays. The exact figures are the
// benchmark's; the upper bounds here are generous, and still below what a
// ring that queued whole blocks ahead would take.
#include "MonitorRecorder.h"
#include "PulseRingPlayer.h"
#include "RingChangeProbe.h"
#include "UnitGain.h"

#include <gtest/gtest.h>

#include <iostream>

TEST(RingLatency, TheLeadAndOneBlockWhateverTheirSize) {
    SOUNDLAB_NEED_SOUND_SERVER();
    ASSERT_TRUE(SetUnitGain({kCable}));
    const struct {
        int blockBytes;
        double atLeast;
        double atMost;
    } cases[] = {
        // Swept blocks of 0.113 s: formerly three and a part of them, 0.34 s on.
        {10000, 0.05, 0.33},
        // Two generators, blocks of 0.5 s: formerly 1.5 s on.
        {44100, 0.05, 1.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blockBytes);
        PulseRingPlayer player;
        RingChangeProbe probe(player, c.blockBytes);
        ASSERT_TRUE(probe.ok());
        ASSERT_TRUE(player.start());
        const double seconds = probe.measure();
        ASSERT_GE(seconds, 0) << "no change heard";
        // For the record: when the player said the change would be heard.
        std::cout << c.blockBytes << " bytes: heard " << static_cast<int>(seconds * 1000)
                  << " ms after the change, predicted "
                  << static_cast<int>(probe.predicted() * 1000) << " ms\n";
        EXPECT_GE(seconds, c.atLeast);
        EXPECT_LE(seconds, c.atMost);
    }
}
