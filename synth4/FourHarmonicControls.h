#pragma once

#include <array>
#include <cstdint>

namespace ovtone4 {

struct ControlRect {
    int left, top, width, height;
};

enum class SliderRole { Amplitude, Phase, Frequency };

// One of ScrollBar1 to ScrollBar8 with the edit box that reads it out.
struct HarmonicSliderRow {
    const char* sliderName;
    const char* editName;
    SliderRole role;
    int harmonic; // whose amplitude or phase; 1 for the fundamental's frequency
    int minimum, maximum, start;
    ControlRect slider, edit;
    std::uint32_t editColor; // 0xRRGGBB, the colour of the harmonic's curve
    const char* startText;
    const char* hint;
    bool lower; // below Panel5: moved down by the layout, not stretched from the top
};

// Index k - 1 describes ScrollBark.
extern const std::array<HarmonicSliderRow, 8> kHarmonicSliders;

// The colours of the curves and readouts.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kYellow = 0xFFFF00;
constexpr std::uint32_t kFuchsia = 0xFF00FF;
constexpr std::uint32_t kAqua = 0x00FFFF;
constexpr std::uint32_t kTeal = 0x008080;

// The curve colour of harmonic 1 to 4.
constexpr std::array<std::uint32_t, 4> kHarmonicColors = {kWhite, kYellow, kFuchsia, kAqua};

} // namespace ovtone4
