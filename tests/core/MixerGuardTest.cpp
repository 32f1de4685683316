/*
 * Checks the volume words for steps 1 to 15 and the order in which a guard saves, mutes and
 * restores six mixer devices: waveOut as device 0 and aux 1 to 5. Each fixture test drives the
 * guard against a fake mixer that holds one optional word per device and logs each call as text.
 * Tests compare that log, the device words and the guard's saved copies. Where only the later
 * calls matter, the log is cleared first.
 */
#include "MixerGuard.h"
#include "FakeMixer.h"
#include "VolumeWord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Calls = std::vector<std::string>;

// The left level is 0x10000 - k * 0x1000 and the right one lies k - 1 above it: step 3 gives
// 0xD000 and 0xD002, packed with the right level in the high half as 0xD002D000.
TEST(VolumeWord, StepsGiveTheTableWords) {
    const struct {
        int k;
        std::uint16_t left, right;
    } cases[] = {{1, 0xF000, 0xF000},  {2, 0xE000, 0xE001},  {3, 0xD000, 0xD002},
                 {4, 0xC000, 0xC003},  {5, 0xB000, 0xB004},  {6, 0xA000, 0xA005},
                 {7, 0x9000, 0x9006},  {8, 0x8000, 0x8007},  {9, 0x7000, 0x7008},
                 {10, 0x6000, 0x6009}, {11, 0x5000, 0x500A}, {12, 0x4000, 0x400B},
                 {13, 0x3000, 0x300C}, {14, 0x2000, 0x200D}, {15, 0x1000, 0x100E}};
    for (const auto& c : cases) {
        EXPECT_EQ(LeftLevel(VolumeWord(c.k)), c.left) << "k=" << c.k;
        EXPECT_EQ(RightLevel(VolumeWord(c.k)), c.right) << "k=" << c.k;
        EXPECT_EQ(VolumeWord(c.k), MakeVolumeWord(c.left, c.right)) << "k=" << c.k;
    }
}

class MixerGuardTest : public ::testing::Test {
protected:
    // Gives each device a different word, so that a mix-up between devices shows: device 2 starts
    // at 0x33330202.
    MixerGuardTest() {
        for (int n = 0; n <= 5; ++n)
            mixer.device(n) = 0x11110000u * static_cast<std::uint32_t>(n + 1) + 0x0101u * n;
    }

    // Must stay declared before the guard, which is constructed from it.
    FakeMixer mixer;
    MixerGuard guard{mixer};
};

TEST_F(MixerGuardTest, SaveReadsWaveOutThenAuxInDeviceOrder) {
    guard.Save();
    EXPECT_EQ(mixer.calls(),
              (Calls{"waveOutGet", "auxGet 3", "auxGet 2", "auxGet 4", "auxGet 1", "auxGet 5"}));
    EXPECT_TRUE(guard.HasSaved());
    EXPECT_EQ(guard.SavedWaveOutVolume(), *mixer.device(0));
    // Saved aux words are indexed from zero, so aux n sits at n - 1, whatever order they were read
    // in.
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(guard.SavedAuxVolume()[n - 1], *mixer.device(n)) << "aux " << n;
}

TEST_F(MixerGuardTest, RestoreWritesTheSavedWordsBackInDeviceOrder) {
    mixer.device(0) = 0x0000FFFFu;
    mixer.device(1) = 0x12345678u;
    mixer.device(2) = 0u;
    mixer.device(3) = 0xFFFFFFFFu;
    mixer.device(4) = 0x00010002u;
    mixer.device(5) = 0xFFFFEFFFu;
    guard.Save();
    // The mute and the waveOut write together change the devices after the save, so Restore has to
    // bring back saved words, not current ones.
    guard.SynthesizerMute();
    guard.SetWaveOut(VolumeWord(3));
    mixer.calls().clear();

    guard.Restore();
    EXPECT_EQ(mixer.calls(),
              (Calls{"waveOutSet 0x0000FFFF", "auxSet 3 0xFFFFFFFF", "auxSet 2 0x00000000",
                     "auxSet 4 0x00010002", "auxSet 1 0x12345678", "auxSet 5 0xFFFFEFFF"}));
    EXPECT_EQ(*mixer.device(0), 0x0000FFFFu);
    EXPECT_EQ(*mixer.device(1), 0x12345678u);
}

// Aux 5 comes before aux 1 here, unlike in Save and Restore.
TEST_F(MixerGuardTest, SynthesizerMuteSilencesAllButAux5) {
    guard.SynthesizerMute();
    EXPECT_EQ(mixer.calls(),
              (Calls{"auxSet 3 0x00000000", "auxSet 2 0x00000000", "auxSet 4 0x00000000",
                     "auxSet 5 0xFFFFEFFF", "auxSet 1 0x00000000"}));
}

TEST_F(MixerGuardTest, SetWaveOutWritesDevice0Only) {
    guard.SetWaveOut(MakeVolumeWord(0xFFFF, 0));
    guard.SetWaveOut(VolumeWord(15));
    EXPECT_EQ(mixer.calls(), (Calls{"waveOutSet 0x0000FFFF", "waveOutSet 0x100E1000"}));
}

// A read that fails keeps what the word held: zero before the first save,
// the earlier reading after it. Restore writes that back; a missing device
// ignores the write.
TEST_F(MixerGuardTest, FailedReadKeepsThePreviousWord) {
    mixer.device(2).reset();
    mixer.device(0).reset();
    guard.Save();
    EXPECT_EQ(guard.SavedWaveOutVolume(), 0u);
    EXPECT_EQ(guard.SavedAuxVolume()[1], 0u);

    mixer.device(0) = 0xAAAA5555u;
    mixer.device(2) = 0x22224444u;
    guard.Save();
    mixer.device(2).reset();
    mixer.device(3) = 0x33330000u;
    // Aux 3 takes its new reading while aux 2, now missing, keeps the one from the second save.
    guard.Save();
    EXPECT_EQ(guard.SavedWaveOutVolume(), 0xAAAA5555u);
    EXPECT_EQ(guard.SavedAuxVolume()[1], 0x22224444u);
    EXPECT_EQ(guard.SavedAuxVolume()[2], 0x33330000u);

    mixer.calls().clear();
    guard.Restore();
    // Index 2 is aux 2, after waveOut and aux 3.
    EXPECT_EQ(mixer.calls()[2], "auxSet 2 0x22224444");
    EXPECT_FALSE(mixer.device(2).has_value());
}

// The optimum button saves again: close then restores that later reading.
TEST_F(MixerGuardTest, EverySaveOverwritesTheLastOne) {
    guard.Save();
    guard.SetWaveOut(MakeVolumeWord(0xFFFF, 0));
    guard.Save();
    mixer.device(0) = 0u;
    mixer.calls().clear();
    guard.Restore();
    // The first save held 0x11110000, so this word can only come from the second.
    EXPECT_EQ(mixer.calls().front(), "waveOutSet 0x0000FFFF");
}

TEST_F(MixerGuardTest, RestoreIfSavedWaitsForASave) {
    guard.RestoreIfSaved();
    EXPECT_TRUE(mixer.calls().empty());
    EXPECT_FALSE(guard.HasSaved());

    guard.Save();
    mixer.calls().clear();
    guard.RestoreIfSaved();
    EXPECT_EQ(mixer.calls().size(), 6u);
    // rfind with position 0 tests for a prefix.
    EXPECT_EQ(mixer.calls().front().rfind("waveOutSet", 0), 0u);
}
