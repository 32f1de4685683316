#pragma once

#include <cstdint>
#include <string>

namespace duoscope {

// Generator 1's frequency slider from 1000 to 20000, where the generator
// moves in steps of 100 Hz and `Edit14` reads kilohertz.

// The frequency the generator plays at the position.
std::int32_t Gen1KilohertzBandFreq(int position);

// A blank, then R(position ÷ 10) ÷ 100 kHz with one decimal, its half
// rounded to even on the exact decimal value, so that whole tens read as
// the generator plays them: 1050 reads " 1.0" and 1150 " 1.2".
std::string Gen1KilohertzText(int position);

} // namespace duoscope
