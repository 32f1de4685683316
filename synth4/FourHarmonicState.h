#pragma once

#include <cstdint>
#include <string>

namespace ovtone4 {

// What the student has set: four amplitudes in percent, the phase codes of
// harmonics 2 to 4 (units of 0.9 degree) and the rate code of the tone file.
// The members hold their start values from the moment the window exists, so
// the first picture and the first tone already agree with the sliders.
struct FourHarmonicState {
    std::uint16_t Amplitude1 = 50;
    std::uint16_t Amplitude2 = 0;
    std::uint16_t Amplitude3 = 0;
    std::uint16_t Amplitude4 = 0;
    std::uint16_t PhaseCode2 = 0;
    std::uint16_t PhaseCode3 = 0;
    std::uint16_t PhaseCode4 = 0;
    std::uint16_t F1Position = 22;

    bool operator==(const FourHarmonicState&) const = default;
};

// The eight sliders ScrollBar1 to ScrollBar8, by number.
constexpr int kHarmonicSliderCount = 8;

// Stores what slider `slider` (1 to 8) at `position` stands for.
void ApplySliderPosition(FourHarmonicState& state, int slider, int position);

// The readout beside slider `slider` after it moved to `position`.
std::string SliderReadout(int slider, int position);

// The fundamental slider changes only the pitch; the picture does not show it.
bool SliderRedraws(int slider);

// R(1.111 x position): the phase slider shows degrees, the code counts 0.9 degree.
std::uint16_t PhaseCodeFromPosition(int position);

// Edit10 under "[ - dB ]": the attenuation, three decibels a step.
std::string VolumeReadout(int position);

} // namespace ovtone4
