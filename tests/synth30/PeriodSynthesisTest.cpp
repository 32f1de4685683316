/*
 * Compares the 100 samples of one synthesized period with fixed values and with a separate
 * reference calculation. Table() builds the amplitudes by harmonic number, ReferenceTerm() gives
 * one harmonic's rounded share of a sample, and ReferenceSample() adds those shares without a
 * limit. Single harmonics are compared with the term alone, since a peak of 22000 fits 16 bits;
 * the reference for a mixture is clamped first.
 */
#include "PeriodSynthesis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

using ovtone30::HarmonicTable;
using ovtone30::SynthesizePeriod;

namespace {

// Harmonics left out stay 0. h must run from 1 to 30, because h - 1 is the index.
HarmonicTable Table(std::vector<std::pair<int, std::uint16_t>> set) {
    HarmonicTable t{};
    for (const auto& [h, a] : set)
        t[static_cast<std::size_t>(h - 1)] = a;
    return t;
}

// Sample i (1 to 100) sits at index i - 1.
struct At {
    int i;
    std::int16_t value;
};

} // namespace

TEST(SynthesizePeriod, EdgeCases) {
    // At sample 1, 50 % gives 220 * 50 * sin(0.0628) = 690.7, rounded to 691. With two full
    // harmonics sample 10 would be 12931 + 20923 = 33854 and is held at 32767.
    const struct {
        const char* name;
        HarmonicTable amplitudes;
        std::vector<At> expected;
    } cases[] = {
        {"start state", Table({{1, 50}}), {{1, 691}, {25, 11000}, {50, 0}, {75, -11000}, {100, 0}}},
        {"fundamental at 100 %", Table({{1, 100}}), {{25, 22000}, {75, -22000}}},
        {"first two at 100 %: the sums beyond 16 bits saturate",
         Table({{1, 100}, {2, 100}}),
         {{9, 31694},
          {10, 32767},
          {15, 32767},
          {20, 32767},
          {21, 31908},
          {79, -31908},
          {80, -32768},
          {90, -32768},
          {91, -31694}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto samples = SynthesizePeriod(c.amplitudes);
        for (const At& at : c.expected)
            EXPECT_EQ(samples[static_cast<std::size_t>(at.i - 1)], at.value) << "i = " << at.i;
    }
}

TEST(SynthesizePeriod, FundamentalAt100ReachesExactlyTwentyTwoThousand) {
    const auto samples = SynthesizePeriod(Table({{1, 100}}));
    EXPECT_EQ(*std::max_element(samples.begin(), samples.end()), 22000);
    EXPECT_EQ(*std::min_element(samples.begin(), samples.end()), -22000);
}

TEST(SynthesizePeriod, AllSilentIsAllZero) {
    for (std::int16_t s : SynthesizePeriod(HarmonicTable{}))
        ASSERT_EQ(s, 0);
}

// The term as meant: extended precision, rounded half to even.
std::int32_t ReferenceTerm(int h, int i, int amplitude) {
    // The short pi matters: at h = 30, i = 100 and amplitude 100 the angle falls 0.0000392 short
    // of whole turns, so the term is -0.86 and rounds to -1, where exact pi would give 0.
    const long double x = static_cast<long double>(4 * h * i) * 3.141592L * 0.005L;
    return static_cast<std::int32_t>(
        std::llrintl(std::sin(x) * static_cast<long double>(220 * amplitude)));
}

std::int32_t ReferenceSample(const HarmonicTable& a, int i) {
    std::int32_t sum = 0;
    for (int h = 1; h <= 30; ++h)
        sum += ReferenceTerm(h, i, a[static_cast<std::size_t>(h - 1)]);
    return sum;
}

// Every harmonic at every amplitude alone, so every term the synthesis can
// form is compared once; a silent harmonic adds exactly nothing.
TEST(SynthesizePeriod, EveryTermMatchesTheExtendedPrecisionReference) {
    for (int h = 1; h <= 30; ++h) {
        for (int a = 0; a <= 100; ++a) {
            const auto samples = SynthesizePeriod(Table({{h, static_cast<std::uint16_t>(a)}}));
            for (int i = 1; i <= 100; ++i)
                ASSERT_EQ(samples[static_cast<std::size_t>(i - 1)], ReferenceTerm(h, i, a))
                    << "h = " << h << ", A = " << a << ", i = " << i;
        }
    }
}

TEST(SynthesizePeriod, ManyHarmonicsAddTheirRoundedTerms) {
    HarmonicTable table{};
    // Amplitudes 0 to 10 in scattered order: harmonic 1 gets 4, 2 gets 8, 3 gets 1 and 11 gets 0.
    for (int h = 1; h <= 30; ++h)
        table[static_cast<std::size_t>(h - 1)] = static_cast<std::uint16_t>((h * 37) % 11);
    const auto samples = SynthesizePeriod(table);
    for (int i = 1; i <= 100; ++i) {
        // The amplitudes total 155, which bounds a sum at 155 * 220 = 34100, above the 16-bit
        // limit, so the reference is clamped as well.
        const std::int32_t want = std::clamp(ReferenceSample(table, i), -32768, 32767);
        EXPECT_EQ(samples[static_cast<std::size_t>(i - 1)], want) << "i = " << i;
    }
}
