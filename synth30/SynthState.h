#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ovtone30 {

constexpr std::size_t kHarmonicCount = 30;

// A1 to A30 in percent, index h - 1 for harmonic h.
using HarmonicTable = std::array<std::uint16_t, kHarmonicCount>;

constexpr HarmonicTable StartHarmonics() {
    HarmonicTable table{};
    table[0] = 50;
    return table;
}

// What the sliders describe. The start values are there from construction,
// so nothing built before the window's first activation sees zeros.
struct SynthState {
    HarmonicTable HarmonicAmplitudes = StartHarmonics();
    std::uint16_t PitchPosition = 22; // sample rate in kHz, fundamental 10x that in Hz
    std::int16_t DisplayMode = 1;     // 1: every harmonic and the sum, 0: the sum only
};

} // namespace ovtone30
