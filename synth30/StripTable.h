#pragma once

#include "SynthColors.h"
#include "SynthState.h"

#include <array>

namespace ovtone30 {

// The slider strip of one harmonic: the number in its panel's name, its
// colour and its caption's colour.
struct StripSpec {
    int panel;
    SynthColor color;
    SynthColor text;
};

// Harmonic k at index k - 1. Panel23 is the volume and pitch label, so the
// numbering jumps there; strip 30 is white although its curve is not.
constexpr std::array<StripSpec, kHarmonicCount> kStrips = {{
    {3, SynthColor::White, SynthColor::Black},
    {4, SynthColor::Fuchsia, SynthColor::White},
    {5, SynthColor::Yellow, SynthColor::Black},
    {6, SynthColor::Aqua, SynthColor::Black},
    {7, SynthColor::Lime, SynthColor::Black},
    {8, SynthColor::Teal, SynthColor::White},
    {9, SynthColor::TooltipBackground, SynthColor::Black},
    {10, SynthColor::Green, SynthColor::White},
    {11, SynthColor::Blue, SynthColor::White},
    {12, SynthColor::ButtonFace, SynthColor::Black},
    {13, SynthColor::White, SynthColor::Black},
    {14, SynthColor::Fuchsia, SynthColor::White},
    {15, SynthColor::Yellow, SynthColor::Black},
    {16, SynthColor::Aqua, SynthColor::Black},
    {17, SynthColor::Lime, SynthColor::Black},
    {18, SynthColor::Teal, SynthColor::White},
    {19, SynthColor::TooltipBackground, SynthColor::Black},
    {20, SynthColor::Green, SynthColor::White},
    {21, SynthColor::Blue, SynthColor::White},
    {22, SynthColor::ButtonFace, SynthColor::Black},
    {24, SynthColor::White, SynthColor::Black},
    {25, SynthColor::Fuchsia, SynthColor::White},
    {26, SynthColor::Yellow, SynthColor::Black},
    {27, SynthColor::Aqua, SynthColor::Black},
    {28, SynthColor::Lime, SynthColor::Black},
    {29, SynthColor::Teal, SynthColor::White},
    {30, SynthColor::TooltipBackground, SynthColor::Black},
    {31, SynthColor::Green, SynthColor::White},
    {32, SynthColor::Blue, SynthColor::White},
    {33, SynthColor::White, SynthColor::Black},
}};

} // namespace ovtone30
