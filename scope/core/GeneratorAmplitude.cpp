/*
 * Turns a typed amplitude into generator counts. One parser decides what is valid, the problem
 * text is empty exactly when that parser accepts, and the accepted millivolts are scaled to
 * counts.
 */
#include "GeneratorAmplitude.h"

#include "GeneratorReadout.h"
#include "NumberText.h"
#include "Rounding.h"

#include <algorithm>
#include <cmath>

namespace duoscope {

namespace {

// Generator 1's full scale, as its readout shows it.
const double kMostMv = std::round(kGen1Millivolts * 32767 / kCountsPerMillivolt);

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

} // namespace

std::optional<double> ReadAmplitudeMv(std::string_view text) {
    const auto mv = ParseFiniteNumber(text);
    return mv && *mv > 0 && *mv <= kMostMv ? mv : std::nullopt;
}

std::string AmplitudeProblem(std::string_view text) {
    if (ReadAmplitudeMv(text))
        return {};
    return "--amplitude: amplituda je od 0 do " + std::to_string(static_cast<int>(kMostMv)) +
           " mV, ne " + Quoted(text);
}

std::int32_t AmplitudeCounts(double millivolts) {
    // At least one count comes out, however small the amplitude: 0.01 mV scales to about 0.175
    // counts, which would otherwise round to 0.
    return std::max(1, RoundHalfEven(millivolts * kCountsPerMillivolt / kGen1Millivolts));
}

} // namespace duoscope
