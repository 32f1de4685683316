/*
 * Gets every lag of a block at once: transform, squared magnitudes, transform back. Copying an
 * object carries over only the two result arrays.
 */
#include "Autocorrelation.h"

#include <algorithm>
#include <complex>
#include <cstddef>

namespace duoscope {

Autocorrelation::Autocorrelation() = default;

Autocorrelation::Autocorrelation(const Autocorrelation& other)
    : power_(other.power_), r_(other.r_) {}

Autocorrelation& Autocorrelation::operator=(const Autocorrelation& other) {
    power_ = other.power_;
    r_ = other.r_;
    return *this;
}

void Autocorrelation::compute(const double* x, int count) {
    count = std::clamp(count, 0, kMaxFrames);
    const auto n = static_cast<std::size_t>(count);
    double* samples = transform_.samples();
    std::copy(x, x + n, samples);
    // The highest index, 8191, plus the longest lag, 8191, is 16382, still inside the 16384
    // points, so these zeros keep the block's end from being multiplied with its start.
    std::fill(samples + n, samples + kPoints, 0.0);
    transform_.forward();

    // The power is real and even: its transform back is the autocorrelation,
    // times the length.
    std::complex<double>* bins = transform_.spectrum();
    for (std::size_t k = 0; k < static_cast<std::size_t>(kBins); ++k) {
        const double p = std::norm(bins[k]);
        power_[k] = p;
        bins[k] = p;
    }
    transform_.backward();
    for (std::size_t t = 0; t < static_cast<std::size_t>(kMaxFrames); ++t)
        r_[t] = samples[t] / kPoints;
}

} // namespace duoscope
