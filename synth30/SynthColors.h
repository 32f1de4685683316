#pragma once

#include <array>
#include <cstddef>

namespace ovtone30 {

// The colours of the slider strips and the curves. Two of them are the
// system's, known only to the window.
enum class SynthColor {
    Black,
    White,
    Fuchsia,
    Yellow,
    Aqua,
    Lime,
    Teal,
    TooltipBackground,
    Green,
    Blue,
    ButtonFace,
};

// Harmonic h's curve colour; the colours repeat every ten harmonics.
constexpr SynthColor CurveColor(int h) {
    constexpr std::array<SynthColor, 10> kCycle = {
        SynthColor::White,
        SynthColor::Fuchsia,
        SynthColor::Yellow,
        SynthColor::Aqua,
        SynthColor::Lime,
        SynthColor::Teal,
        SynthColor::TooltipBackground,
        SynthColor::Green,
        SynthColor::Blue,
        SynthColor::ButtonFace,
    };
    return kCycle[static_cast<std::size_t>((h - 1) % 10)];
}

} // namespace ovtone30
