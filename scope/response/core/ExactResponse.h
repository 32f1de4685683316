#pragma once

#include <complex>
#include <functional>

namespace duoscope {

// A circuit's response at a frequency in hertz, as the gain and phase of
// the measured channel against the reference.
using ExactResponse = std::function<std::complex<double>(double hz)>;

} // namespace duoscope
