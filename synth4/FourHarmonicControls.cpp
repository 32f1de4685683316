#include "FourHarmonicControls.h"

namespace ovtone4 {

// Harmonic 1 starts at 50 %: its slider at the top and its readout say so,
// like the state and the tone do.
// clang-format off
const std::array<HarmonicSliderRow, 8> kHarmonicSliders = {{
    // slider, edit, role, harmonic, minimum, maximum, start, slider and edit geometry,
    // readout colour, start text, hint, lower group
    {"ScrollBar1", "Edit1", SliderRole::Amplitude, 1, 0, 50, 0,
     {88, 72, 24, 209}, {88, 48, 25, 21}, kWhite, " 50",
     "nastavení amplitudy první harmonické", false},
    {"ScrollBar2", "Edit2", SliderRole::Frequency, 1, 10, 23, 22,
     {88, 304, 24, 225}, {88, 304, 25, 21}, kWhite, "440",
     "nastavení frekvence první harmonické (výšky tónu)", true},
    {"ScrollBar3", "Edit3", SliderRole::Amplitude, 2, 0, 30, 30,
     {136, 72, 24, 209}, {136, 48, 25, 21}, kYellow, "  0",
     "nastavení amplitudy druhé harmonické", false},
    {"ScrollBar4", "Edit4", SliderRole::Phase, 2, 0, 181, 0,
     {136, 328, 24, 225}, {136, 304, 25, 21}, kYellow, "  0",
     "nastavení fázového posuvu druhé harmonické", true},
    {"ScrollBar5", "Edit5", SliderRole::Amplitude, 3, 0, 30, 30,
     {168, 72, 25, 209}, {168, 48, 25, 21}, kFuchsia, "  0",
     "nastavení amolitudy třetí harminické", false},
    {"ScrollBar6", "Edit6", SliderRole::Phase, 3, 0, 181, 0,
     {168, 328, 25, 225}, {168, 304, 25, 21}, kFuchsia, "  0",
     "nastavení fázového posuvu třetí harmonické", true},
    {"ScrollBar7", "Edit7", SliderRole::Amplitude, 4, 0, 30, 30,
     {200, 72, 25, 209}, {200, 48, 25, 21}, kAqua, "  0",
     "nastavení amplitudy čtvrté harmonické", false},
    {"ScrollBar8", "Edit8", SliderRole::Phase, 4, 0, 181, 0,
     {200, 328, 24, 225}, {200, 304, 25, 21}, kAqua, "  0",
     "nastavení fázového posuvu čtvrté harmonické", true},
}};
// clang-format on

} // namespace ovtone4
