/*
 * Translates slider positions into state fields and readout texts, using the role and harmonic in
 * the slider's table row.
 */
#include "FourHarmonicState.h"

#include "FourHarmonicControls.h"
#include "Rounding.h"

namespace ovtone4 {

namespace {

// The slider number must be 1 to 8; it is not checked here.
const HarmonicSliderRow& Row(int slider) {
    return kHarmonicSliders[static_cast<std::size_t>(slider - 1)];
}

// The amplitude sliders are vertical and count down from their top.
std::uint16_t AmplitudeFromPosition(const HarmonicSliderRow& row, int position) {
    // With a maximum of 50, position 0 gives 50 % and position 50 gives 0.
    return static_cast<std::uint16_t>(row.maximum - position);
}

// Returns a reference so that ApplySliderPosition can assign through it; the default case stands
// for harmonic 4.
std::uint16_t& AmplitudeField(FourHarmonicState& s, int harmonic) {
    switch (harmonic) {
    case 1:
        return s.Amplitude1;
    case 2:
        return s.Amplitude2;
    case 3:
        return s.Amplitude3;
    default:
        return s.Amplitude4;
    }
}

// Harmonic 1 has no phase code, so only 2 to 4 may be passed.
std::uint16_t& PhaseField(FourHarmonicState& s, int harmonic) {
    switch (harmonic) {
    case 2:
        return s.PhaseCode2;
    case 3:
        return s.PhaseCode3;
    default:
        return s.PhaseCode4;
    }
}

} // namespace

std::uint16_t PhaseCodeFromPosition(int position) {
    // Degrees divided by 0.9: position 90 gives 99.99, rounded to 100, and the last position, 181,
    // gives 201.
    return static_cast<std::uint16_t>(RoundHalfEven(1.111 * position));
}

void ApplySliderPosition(FourHarmonicState& state, int slider, int position) {
    const HarmonicSliderRow& row = Row(slider);
    switch (row.role) {
    case SliderRole::Amplitude:
        AmplitudeField(state, row.harmonic) = AmplitudeFromPosition(row, position);
        break;
    case SliderRole::Phase:
        PhaseField(state, row.harmonic) = PhaseCodeFromPosition(position);
        break;
    case SliderRole::Frequency:
        state.F1Position = static_cast<std::uint16_t>(position);
        break;
    }
}

std::string SliderReadout(int slider, int position) {
    const HarmonicSliderRow& row = Row(slider);
    switch (row.role) {
    case SliderRole::Amplitude:
        return " " + std::to_string(AmplitudeFromPosition(row, position));
    case SliderRole::Phase:
        return std::to_string(position);
    case SliderRole::Frequency:
        break;
    }
    // Only the frequency slider gets here; its start position 22 reads 440.
    return std::to_string(position * 20);
}

bool SliderRedraws(int slider) {
    return Row(slider).role != SliderRole::Frequency;
}

std::string VolumeReadout(int position) {
    return "    " + std::to_string(position * 3);
}

} // namespace ovtone4
