#include "RealTransform.h"

#include <fftw3.h>

#include <cassert>
#include <cstddef>
#include <new>

namespace duoscope {

RealTransform::RealTransform(int minLog2, int maxLog2) : minLog2_(minLog2), maxLog2_(maxLog2) {
    assert(minLog2 >= 1 && minLog2 <= maxLog2 && maxLog2 < 31);
    const auto n = static_cast<std::size_t>(largest());
    samples_ = fftw_alloc_real(n);
    bins_ = reinterpret_cast<std::complex<double>*>(fftw_alloc_complex(n / 2 + 1));
    if (samples_ == nullptr || bins_ == nullptr)
        throw std::bad_alloc();
    auto* out = reinterpret_cast<fftw_complex*>(bins_);
    // Estimated plans: measured ones would take longer to make than a
    // window opening may, for a gain that a transform per update does not
    // need.
    for (int k = minLog2_; k <= maxLog2_; ++k) {
        forward_[k] = fftw_plan_dft_r2c_1d(1 << k, samples_, out, FFTW_ESTIMATE);
        backward_[k] = fftw_plan_dft_c2r_1d(1 << k, out, samples_, FFTW_ESTIMATE);
        if (forward_[k] == nullptr || backward_[k] == nullptr)
            throw std::bad_alloc();
    }
    for (std::size_t i = 0; i < n; ++i)
        samples_[i] = 0.0;
    for (std::size_t i = 0; i <= n / 2; ++i)
        bins_[i] = 0.0;
}

RealTransform::~RealTransform() {
    for (int k = minLog2_; k <= maxLog2_; ++k) {
        if (forward_[k] != nullptr)
            fftw_destroy_plan(forward_[k]);
        if (backward_[k] != nullptr)
            fftw_destroy_plan(backward_[k]);
    }
    fftw_free(bins_);
    fftw_free(samples_);
}

int RealTransform::plan(int length) const {
    int k = minLog2_;
    while (k < maxLog2_ && (1 << k) < length)
        ++k;
    assert((1 << k) == length);
    return k;
}

void RealTransform::forward(int length) {
    fftw_execute(forward_[plan(length)]);
}

void RealTransform::backward(int length) {
    fftw_execute(backward_[plan(length)]);
}

} // namespace duoscope
