#include "AmplitudeSpectrum.h"

#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>

namespace duoscope {

AmplitudeSpectrum::AmplitudeSpectrum() {
    for (int k = kMinLog2; k <= kMaxLog2; ++k)
        transforms_[static_cast<std::size_t>(k - kMinLog2)] =
            std::make_unique<RealTransform>(1 << k);
    configure(16384, WindowKind::FlatTop);
}

void AmplitudeSpectrum::configure(int length, WindowKind window) {
    if (length == length_ && window == window_)
        return;
    length_ = length;
    window_ = window;
    log2_ = kMinLog2;
    while ((1 << log2_) < length && log2_ < kMaxLog2)
        ++log2_;
    FillWindow(window, weights_.data(), length);
    sum_ = WindowSum(window, length);
}

double AmplitudeSpectrum::binHz() const {
    return 44100.0 / length_;
}

void AmplitudeSpectrum::compute(double* rms) {
    RealTransform& t = transform();
    double* x = t.samples();
    for (int i = 0; i < length_; ++i)
        x[i] *= weights_[static_cast<std::size_t>(i)];
    t.forward();
    const std::complex<double>* bins = t.spectrum();
    // A sine of peak A gives |X| = A · sum / 2 at its bin: RMS A / √2.
    const double sine = std::numbers::sqrt2 / sum_;
    const int last = length_ / 2;
    // √(re² + im²): the counts are far from overflow, and hypot is slow.
    for (int k = 1; k < last; ++k)
        rms[k] = std::sqrt(std::norm(bins[k])) * sine;
    rms[0] = std::sqrt(std::norm(bins[0])) / sum_;
    rms[last] = std::sqrt(std::norm(bins[last])) / sum_;
}

} // namespace duoscope
