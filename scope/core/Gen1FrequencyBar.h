#pragma once

#include <cstdint>
#include <string>

namespace duoscope {

// Generator 1's frequency slider from 1000 to 20000, where the generator
// moves in steps of 100 Hz and `Edit14` reads kilohertz.

// The frequency the generator plays at the position.
std::int32_t Gen1KilohertzBandFreq(int position);

// A blank, then `freq` ÷ 1000 kHz with one decimal: the readout of what
// plays. For the band's frequencies, whole hundreds, it is exact.
std::string Gen1KilohertzText(std::int32_t freq);

} // namespace duoscope
