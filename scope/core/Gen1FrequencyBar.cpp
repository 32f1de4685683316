#include "Gen1FrequencyBar.h"

#include "Rounding.h"

namespace duoscope {

std::int32_t Gen1KilohertzBandFreq(int position) {
    return RoundHalfEven(position / 100.0) * 100;
}

std::string Gen1KilohertzText(std::int32_t freq) {
    // Read from the frequency itself rather than from the position: rounded
    // from the position in tens, then again in hundreds, the readout would
    // part from the tone between whole tens.
    const std::int32_t tenths = RoundHalfEven(freq / 100.0);
    return ' ' + std::to_string(tenths / 10) + '.' + std::to_string(tenths % 10);
}

} // namespace duoscope
