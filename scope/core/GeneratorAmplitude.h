#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace duoscope {

// `--amplitude MV` of the measurements without a window: millivolts as
// generator 1's readout shows them, above 0 and up to its full scale of
// 1872 mV, read in the C locale whatever the user's.
std::optional<double> ReadAmplitudeMv(std::string_view text);

// What is wrong with it, in Czech; empty when nothing is.
std::string AmplitudeProblem(std::string_view text);

// Millivolts as generator 1's readout shows them, in its counts.
std::int32_t AmplitudeCounts(double millivolts);

} // namespace duoscope
