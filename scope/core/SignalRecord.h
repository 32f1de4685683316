#pragma once

#include "Calibration.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace duoscope {

// One captured block of the input, as it came: interleaved 16-bit frames,
// first sample right, second left, 44,100 frames per second.

// A 16-bit stereo PCM wave file at 44,100 Hz with the frames in that order.
std::vector<std::uint8_t> SignalWaveFile(std::span<const std::int16_t> interleaved);

// "t [ms],L [mV],R [mV]" and a row per frame: the time from the block's
// first frame, and each sample in millivolts on the readouts' calibration
// (a sample of x counts is x · factor ÷ √2 mV, so that the column's RMS is
// what the readout shows for a block of steady signal).
std::string SignalCsv(std::span<const std::int16_t> interleaved, const Calibration& calibration);

} // namespace duoscope
