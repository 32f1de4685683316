#include "Gen1FrequencyBar.h"

#include "Rounding.h"

namespace duoscope {

std::int32_t Gen1KilohertzBandFreq(int position) {
    return RoundHalfEven(position / 100.0) * 100;
}

std::string Gen1KilohertzText(int position) {
    // A whole number divided by ten is exact at its halves, so each
    // rounding sees the decimal value itself, not a binary neighbour.
    const std::int32_t hundredths = RoundHalfEven(position / 10.0);
    const std::int32_t tenths = RoundHalfEven(hundredths / 10.0);
    return ' ' + std::to_string(tenths / 10) + '.' + std::to_string(tenths % 10);
}

} // namespace duoscope
