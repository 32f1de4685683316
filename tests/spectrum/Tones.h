#pragma once

// Tones of known harmonics for the spectrum's tests, as a sound card would
// deliver them: rounded to counts, with noise if asked.
#include "ToneFile.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <random>
#include <vector>

namespace tones {

constexpr double kRate = 44100.0;

// Harmonic n of the tone: peak · sin(n·ωt + phase).
struct Partial {
    int n;
    double peak;           // counts
    double phaseDeg = 0.0; // sine phase at frame 0
};

struct Tone {
    double hz;
    std::vector<Partial> partials;
    double noiseRms = 0.0; // white, counts
    double offset = 0.0;
};

inline std::vector<double> Samples(const Tone& t, int frames, unsigned seed = 1) {
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss;
    std::vector<double> x(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        double v = t.offset;
        for (const Partial& p : t.partials)
            v += p.peak * std::sin(2 * std::numbers::pi * p.n * t.hz * i / kRate +
                                   p.phaseDeg * std::numbers::pi / 180);
        if (t.noiseRms > 0.0)
            v += t.noiseRms * gauss(random);
        x[static_cast<std::size_t>(i)] = std::round(std::clamp(v, -32768.0, 32767.0));
    }
    return x;
}

inline std::vector<std::int16_t> Counts(const std::vector<double>& x) {
    return std::vector<std::int16_t>(x.begin(), x.end());
}

// A synthesizer's 100 samples looped at `rate` samples a second, taken at
// 44,100 a second by the ideal band-limited interpolation that a good
// resampler comes close to: the loop's own Fourier series.
inline std::vector<double> IdealLoop(const ToneSamples& tone, int rate, int frames) {
    constexpr int kN = 100;
    std::vector<std::complex<double>> c(kN / 2 + 1);
    for (int k = 0; k <= kN / 2; ++k) {
        for (int i = 0; i < kN; ++i)
            c[static_cast<std::size_t>(k)] +=
                static_cast<double>(tone[static_cast<std::size_t>(i)]) *
                std::polar(1.0, -2 * std::numbers::pi * k * i / kN);
        c[static_cast<std::size_t>(k)] /= kN;
    }
    std::vector<double> x(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double at = i * static_cast<double>(rate) / kRate; // in samples of the loop
        const std::complex<double> step = std::polar(1.0, 2 * std::numbers::pi * at / kN);
        std::complex<double> z = step;
        double v = c[0].real();
        for (int k = 1; k < kN / 2; ++k, z *= step)
            v += 2 * (c[static_cast<std::size_t>(k)] * z).real();
        x[static_cast<std::size_t>(i)] = std::round(v);
    }
    return x;
}

} // namespace tones
