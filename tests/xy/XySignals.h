#pragma once

// Two channels from formulas, as a sound card delivers them: interleaved,
// right sample first, each rounded to counts and clipped at full scale.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace xysignals {

constexpr double kRate = 44100.0;

// A sine and its harmonics: the fundamental's peak in counts, its phase at
// frame 0 in degrees, the harmonics' peaks relative to it.
struct Sine {
    double hz = 0.0;
    double peak = 0.0;
    double phaseDeg = 0.0;
    double second = 0.0;
    double third = 0.0;
    double valueAt(double frame) const {
        const double w =
            2 * std::numbers::pi * hz * frame / kRate + phaseDeg * std::numbers::pi / 180;
        return peak *
               (std::sin(w) + second * std::sin(2 * w + 0.3) + third * std::sin(3 * w + 1.1));
    }
};

using Wave = std::function<double(double frame)>;

inline Wave Of(const Sine& s) {
    return [s](double frame) { return s.valueAt(frame); };
}

// `noiseRms` counts of white noise on each channel, independent.
inline std::vector<std::int16_t> Stereo(const Wave& right, const Wave& left, int frames,
                                        double noiseRms = 0.0, unsigned seed = 1) {
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss;
    std::vector<std::int16_t> out(static_cast<std::size_t>(2 * frames));
    const auto count = [](double v) {
        return static_cast<std::int16_t>(std::lround(std::clamp(v, -32768.0, 32767.0)));
    };
    for (int n = 0; n < frames; ++n) {
        out[static_cast<std::size_t>(2 * n)] = count(right(n) + noiseRms * gauss(random));
        out[static_cast<std::size_t>(2 * n + 1)] = count(left(n) + noiseRms * gauss(random));
    }
    return out;
}

// White noise of `rms` counts, the same for the same seed, as a wave that
// can be read late: sample n is the same whichever channel reads it.
inline Wave Noise(double rms, int frames, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss;
    auto samples = std::make_shared<std::vector<double>>(static_cast<std::size_t>(frames + 4096));
    for (double& v : *samples)
        v = rms * gauss(random);
    return [samples](double frame) {
        const auto i = static_cast<long long>(std::llround(frame)) + 2048;
        return i >= 0 && i < static_cast<long long>(samples->size())
                   ? (*samples)[static_cast<std::size_t>(i)]
                   : 0.0;
    };
}

// A wave `frames` later: what it was then.
inline Wave Late(Wave w, double frames) {
    return [w = std::move(w), frames](double frame) { return w(frame - frames); };
}

// Short pulses of `height` counts, `width` frames wide, every `period`
// frames: a click track.
inline Wave Pulses(double height, int width, int period) {
    return [=](double frame) {
        const long long n = std::llround(frame);
        const long long at = ((n % period) + period) % period;
        return at < width ? height : 0.0;
    };
}

} // namespace xysignals
