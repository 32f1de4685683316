#pragma once

#include "GeneratorAmplitude.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace duoscope {

// The command line's values for the ring-down, read in the C locale
// whatever the user's: `--square HZ` (1 to 100); `--amplitude MV`, which
// the frequency response shares, in GeneratorAmplitude.
std::optional<double> ReadSquareHz(std::string_view text);

// What is wrong with it, in Czech; empty when nothing is.
std::string SquareHzProblem(std::string_view text);

} // namespace duoscope
