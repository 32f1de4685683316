#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

// White Gaussian noise of unit RMS, two independent values at a time (the
// Box-Muller pair), from a 64-bit generator that starts from the same seed
// in every run: the same settings give the same samples.
class GaussianNoise {
public:
    explicit GaussianNoise(std::uint64_t seed = 0x5eed) : state_(seed) {}

    std::pair<double, double> NextPair() {
        // (0, 1]: the logarithm never sees 0.
        const double u1 = (static_cast<double>(Next() >> 11) + 1.0) * 0x1.0p-53;
        const double u2 = static_cast<double>(Next() >> 11) * 0x1.0p-53;
        const double r = std::sqrt(-2.0 * std::log(u1));
        const double angle = 2.0 * std::numbers::pi * u2;
        return {r * std::cos(angle), r * std::sin(angle)};
    }

private:
    // splitmix64
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }

    std::uint64_t state_;
};
