#pragma once

// Test signals: what a sound card would deliver for a sine, for a
// synthesizer's looped tone, for noise; and the generator's own formula.
#include "Rounding.h"
#include "ToneFile.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace testsignals {

constexpr double kRate = 44100.0;

inline std::vector<std::int16_t> Sine(double hz, double amplitude, int frames, double phase = 0.0) {
    std::vector<std::int16_t> v(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        v[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(
            std::lround(amplitude * std::sin(2 * M_PI * hz * i / kRate + phase)));
    return v;
}

// Two channels as an input delivers them: the right sample of each frame
// first, then the left.
inline std::vector<std::int16_t> Stereo(const std::vector<std::int16_t>& right,
                                        const std::vector<std::int16_t>& left) {
    std::vector<std::int16_t> v(2 * right.size());
    for (std::size_t i = 0; i < right.size(); ++i) {
        v[2 * i] = right[i];
        v[2 * i + 1] = left[i];
    }
    return v;
}

// One sine of duoscope's generator at sample `n` of a buffer that starts on
// a whole cycle, as the program computes it: with its 3.14159, in its
// order of operations, rounded on its own, halves to even.
inline std::int32_t GeneratorTerm(int n, std::int32_t hz, std::int32_t amplitude) {
    double x = n / kRate;
    x *= 3.14159;
    x *= 2;
    x *= hz;
    return RoundHalfEven(std::sin(x) * amplitude);
}

// The synthesizer's 100 samples looped at `rate` samples per second, taken
// at 44,100 per second between them (linear), as an output resamples them.
inline std::vector<std::int16_t> LoopedTone(const ToneSamples& tone, int rate, int frames) {
    std::vector<std::int16_t> v(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double at = i * rate / kRate;
        const double whole = std::floor(at);
        const auto k = static_cast<std::size_t>(static_cast<long long>(whole) % 100);
        const double part = at - whole;
        v[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(
            std::lround(tone[k] * (1 - part) + tone[(k + 1) % 100] * part));
    }
    return v;
}

// White noise from -amplitude to amplitude, the same for the same seed.
inline std::vector<std::int16_t> Noise(int amplitude, std::uint32_t seed, int frames) {
    std::vector<std::int16_t> v(static_cast<std::size_t>(frames));
    std::uint32_t x = seed;
    for (auto& sample : v) {
        x = x * 1664525u + 1013904223u;
        sample =
            static_cast<std::int16_t>(static_cast<int>(x >> 16) % (2 * amplitude + 1) - amplitude);
    }
    return v;
}

} // namespace testsignals
