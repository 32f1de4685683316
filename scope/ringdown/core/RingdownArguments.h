#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace duoscope {

// The command line's values for the ring-down, read in the C locale
// whatever the user's: `--square HZ` (1 to 100) and `--amplitude MV`
// (above 0, up to generator 1's full scale of 1872 mV).
std::optional<double> ReadSquareHz(std::string_view text);
std::optional<double> ReadAmplitudeMv(std::string_view text);

// What is wrong with them, in Czech; empty when nothing is.
std::string SquareHzProblem(std::string_view text);
std::string AmplitudeProblem(std::string_view text);

// Millivolts as generator 1's readout shows them, in its counts.
std::int32_t AmplitudeCounts(double millivolts);

} // namespace duoscope
