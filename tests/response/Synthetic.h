#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

// Interleaved stereo input built from formulas: first sample right, second
// left, rounded to counts as a sound card delivers them.
struct Tone {
    double peak = 0;       // counts
    double phaseDeg = 0;   // at frame 0
    double harmonic2 = 0;  // peak of the 2nd harmonic, as a fraction of `peak`
    double harmonic3 = 0;  // and of the 3rd
    double offset = 0;     // counts
    double noiseOfRms = 0; // white noise RMS as a fraction of the sine's RMS
};

inline std::vector<std::int16_t> StereoSignal(double hz, int frames, const Tone& right,
                                              const Tone& left, unsigned seed = 1) {
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss;
    std::vector<std::int16_t> out(static_cast<std::size_t>(2 * frames));
    const auto sample = [&](const Tone& t, int n) {
        const double w = 2 * std::numbers::pi * hz * n / 44100.0;
        const double p = t.phaseDeg * std::numbers::pi / 180;
        double v = t.peak * (std::sin(w + p) + t.harmonic2 * std::sin(2 * (w + p) + 0.3) +
                             t.harmonic3 * std::sin(3 * (w + p) + 1.1)) +
                   t.offset;
        v += gauss(random) * t.noiseOfRms * t.peak / std::sqrt(2.0);
        return static_cast<std::int16_t>(std::lround(std::clamp(v, -32768.0, 32767.0)));
    };
    for (int n = 0; n < frames; ++n) {
        out[static_cast<std::size_t>(2 * n)] = sample(right, n);
        out[static_cast<std::size_t>(2 * n + 1)] = sample(left, n);
    }
    return out;
}
