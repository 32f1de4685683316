/*
 * Wraps two FFTW plans, real to complex and back, bound to two buffers that the object owns. A
 * caller fills one buffer, executes a plan and reads the other.
 */
#include "RealTransform.h"

#include <fftw3.h>

#include <new>

namespace duoscope {

RealTransform::RealTransform(int size)
    : size_(size), samples_(fftw_alloc_real(static_cast<std::size_t>(size))),
      spectrum_(reinterpret_cast<std::complex<double>*>(
          fftw_alloc_complex(static_cast<std::size_t>(size / 2 + 1)))) {
    if (samples_ == nullptr || spectrum_ == nullptr)
        throw std::bad_alloc();
    // std::complex<double> has the layout of fftw_complex, two doubles, so both views share the
    // memory.
    auto* spectrum = reinterpret_cast<fftw_complex*>(spectrum_);
    // Estimated, not measured: planning then takes no time and touches no
    // data, and the plans are the same on every run.
    forwardPlan_ = fftw_plan_dft_r2c_1d(size, samples_, spectrum, FFTW_ESTIMATE);
    backwardPlan_ = fftw_plan_dft_c2r_1d(size, spectrum, samples_, FFTW_ESTIMATE);
    // FFTW's allocation leaves the memory uninitialised, so both buffers are zeroed before a
    // caller can read them.
    for (int i = 0; i < size; ++i)
        samples_[i] = 0.0;
    for (int i = 0; i < bins(); ++i)
        spectrum_[i] = 0.0;
}

RealTransform::~RealTransform() {
    // The plans refer to the buffers, so they are destroyed first.
    fftw_destroy_plan(static_cast<fftw_plan>(forwardPlan_));
    fftw_destroy_plan(static_cast<fftw_plan>(backwardPlan_));
    fftw_free(samples_);
    fftw_free(spectrum_);
}

void RealTransform::forward() {
    fftw_execute(static_cast<fftw_plan>(forwardPlan_));
}

void RealTransform::backward() {
    fftw_execute(static_cast<fftw_plan>(backwardPlan_));
}

} // namespace duoscope
