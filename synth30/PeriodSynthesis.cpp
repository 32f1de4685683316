#include "PeriodSynthesis.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace ovtone30 {

namespace {

constexpr double kPi = 3.141592; // the program's pi, part of the formula
constexpr int kSamples = 100;
constexpr int kHarmonics = static_cast<int>(kHarmonicCount);

// The angle of harmonic h at sample i depends only on h * i, so the 3,000
// sines a period needs are worked out once; a period then costs 3,000
// products instead of 3,000 sines, and gives the same samples.
const std::array<double, kHarmonics * kSamples + 1>& PeriodSines() {
    static const auto table = [] {
        std::array<double, kHarmonics * kSamples + 1> t{};
        for (int n = 1; n <= kHarmonics * kSamples; ++n)
            t[static_cast<std::size_t>(n)] = std::sin(static_cast<double>(4 * n) * kPi * 0.005);
        return t;
    }();
    return table;
}

} // namespace

// The terms were meant to be formed in extended precision. Double gives the
// same rounded term for every harmonic, sample and amplitude (no product
// lies closer than 2.5e-7 to a half), which the tests check against an
// extended-precision reference. lrint rounds halves to even in the default
// rounding mode, which nothing changes; RoundHalfEven's fmod would cost more
// than the whole period.
ToneSamples SynthesizePeriod(const HarmonicTable& HarmonicAmplitudes) {
    const auto& sines = PeriodSines();
    ToneSamples samples{};
    for (int i = 1; i <= kSamples; ++i) {
        std::int32_t sum = 0;
        for (int h = 1; h <= kHarmonics; ++h) {
            const int scale = 220 * HarmonicAmplitudes[static_cast<std::size_t>(h - 1)];
            sum += static_cast<std::int32_t>(
                std::lrint(sines[static_cast<std::size_t>(h * i)] * static_cast<double>(scale)));
        }
        // A wrapped sum would be heard as a crackle the picture does not show.
        if (sum > INT16_MAX)
            sum = INT16_MAX;
        if (sum < INT16_MIN)
            sum = INT16_MIN;
        samples[static_cast<std::size_t>(i - 1)] = static_cast<std::int16_t>(sum);
    }
    return samples;
}

} // namespace ovtone30
