#pragma once

#include "InputChannel.h"

#include <complex>
#include <cstdint>
#include <span>

namespace duoscope {

// A rough fundamental of one channel made exact: the block is fitted at
// the frequency in consecutive stretches (LockIn), and the phase the fit
// moves on by from stretch to stretch beyond what the frequency makes it
// move is what the frequency is off. First in short stretches, which
// follow a rough frequency 5 Hz off, then in longer ones, which read it to
// a thousandth of a hertz.
double RefineFrequency(std::span<const std::int16_t> interleaved, InputChannel channel,
                       double roughHz, double sampleRate);

// The phasor of one channel at `hz` over the block: peak counts, and the
// phase at the first frame.
std::complex<double> PhasorAt(std::span<const std::int16_t> interleaved, InputChannel channel,
                              double hz, double sampleRate);

} // namespace duoscope
