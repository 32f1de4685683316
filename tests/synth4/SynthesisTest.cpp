/*
 * Checks the samples that SynthesizeFourHarmonics computes from a state, with no window, mixer or
 * player involved. The Amplitudes helper builds the states, a table pins single samples, and the
 * remaining tests look at whole buffers: the extremes, silence and independence from the pitch.
 * The tests share no state, so they can run in any order.
 */
#include "FourHarmonicSynthesis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using ovtone4::FourHarmonicState;
using ovtone4::SynthesizeFourHarmonics;

namespace {

// Takes plain ints so that the tables stay readable, and narrows them here. F1Position is not set
// and keeps its default.
FourHarmonicState Amplitudes(int a1, int a2, int a3, int a4, int pc2 = 0, int pc3 = 0,
                             int pc4 = 0) {
    FourHarmonicState s;
    s.Amplitude1 = static_cast<std::uint16_t>(a1);
    s.Amplitude2 = static_cast<std::uint16_t>(a2);
    s.Amplitude3 = static_cast<std::uint16_t>(a3);
    s.Amplitude4 = static_cast<std::uint16_t>(a4);
    s.PhaseCode2 = static_cast<std::uint16_t>(pc2);
    s.PhaseCode3 = static_cast<std::uint16_t>(pc3);
    s.PhaseCode4 = static_cast<std::uint16_t>(pc4);
    return s;
}

} // namespace

// Samples by i, the 1-based index of the formula (stored at i - 1).
TEST(SynthesizeFourHarmonics, SamplesOfTheKnownStates) {
    // Amplitude 50 peaks at 11000 and 30 at 6600; the fundamental's period is 50 samples, so i = 1
    // gives 11000 * sin(7.2 degrees) = 1379. A phase code is worth 0.9 degrees: code 201 is 180.9,
    // which is why i = 25 gives 6600 * sin(180.9 degrees) = -104 and not 0.
    const struct {
        const char* name;
        FourHarmonicState state;
        std::vector<std::pair<int, int>> samples;
    } cases[] = {
        {"start state",
         FourHarmonicState{},
         {{1, 1379}, {12, 10978}, {13, 10978}, {25, 0}, {50, 0}, {100, 0}}},
        {"all four at full, no phase",
         Amplitudes(50, 30, 30, 30),
         {{4, 23431}, {54, 23431}, {46, -23431}, {96, -23431}}},
        {"harmonic 2 at code 201",
         Amplitudes(0, 30, 0, 0, 201),
         {{1, -1742}, {25, -104}, {50, -104}, {100, -104}}},
        {"harmonics 1 and 2", Amplitudes(50, 30, 0, 0), {{1, 3020}, {2, 5916}, {12, 11805}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToneSamples s = SynthesizeFourHarmonics(c.state);
        for (const auto& [i, value] : c.samples)
            EXPECT_EQ(s[static_cast<std::size_t>(i - 1)], value) << "i = " << i;
    }
}

// Even if all four peaks met, 11000 + 3 * 6600 = 30800 would still fit in 16 bits.
TEST(SynthesizeFourHarmonics, FullSumStaysInsideItsExtremesWithoutWrapping) {
    const ToneSamples s = SynthesizeFourHarmonics(Amplitudes(50, 30, 30, 30));
    EXPECT_EQ(*std::max_element(s.begin(), s.end()), 23431);
    EXPECT_EQ(*std::min_element(s.begin(), s.end()), -23431);
}

TEST(SynthesizeFourHarmonics, SilentAtZeroAmplitudeWhateverThePhases) {
    for (const auto& phases : {std::array{0, 0, 0}, std::array{201, 100, 7}}) {
        const ToneSamples s =
            SynthesizeFourHarmonics(Amplitudes(0, 0, 0, 0, phases[0], phases[1], phases[2]));
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](std::int16_t v) { return v == 0; }));
    }
}

// The pitch lies in the file's rate alone.
TEST(SynthesizeFourHarmonics, SamplesDoNotDependOnThePitch) {
    FourHarmonicState low = Amplitudes(50, 20, 10, 5, 3, 4, 5);
    FourHarmonicState high = low;
    // 10 and 23 are the two ends of the pitch slider's range.
    low.F1Position = 10;
    high.F1Position = 23;
    EXPECT_EQ(SynthesizeFourHarmonics(low), SynthesizeFourHarmonics(high));
}
