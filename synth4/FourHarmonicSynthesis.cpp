#include "FourHarmonicSynthesis.h"

#include "Rounding.h"

#include <cmath>

namespace ovtone4 {

namespace {

// Each term is rounded on its own before the terms are added; the argument
// is built as (k i + phase code / 2) x pi x 0.01 in this order.
int Term(int k, int i, int phaseCode, int amplitude) {
    const double angle = (k * i + 0.5 * phaseCode) * kPi * 0.01;
    return RoundHalfEven(std::sin(angle) * (220 * amplitude));
}

} // namespace

ToneSamples SynthesizeFourHarmonics(const FourHarmonicState& s) {
    ToneSamples samples{};
    for (int i = 1; i <= 100; ++i) {
        const int sum = Term(4, i, 0, s.Amplitude1) + Term(8, i, s.PhaseCode2, s.Amplitude2) +
                        Term(12, i, s.PhaseCode3, s.Amplitude3) +
                        Term(16, i, s.PhaseCode4, s.Amplitude4);
        samples[static_cast<std::size_t>(i - 1)] = static_cast<std::int16_t>(sum);
    }
    return samples;
}

} // namespace ovtone4
