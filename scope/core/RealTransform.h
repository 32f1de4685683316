#pragma once

#include <complex>

namespace duoscope {

// The discrete Fourier transform of a real block of a fixed size and back
// (FFTW), planned once: the buffers are the object's own, so that a
// transform allocates nothing. Not to be copied; on the GUI thread only,
// as FFTW's planner is not thread-safe.
class RealTransform {
public:
    // `size` even.
    explicit RealTransform(int size);
    ~RealTransform();
    RealTransform(const RealTransform&) = delete;
    RealTransform& operator=(const RealTransform&) = delete;

    int size() const { return size_; }
    int bins() const { return size_ / 2 + 1; }

    // size() samples: what forward() transforms and backward() returns.
    double* samples() { return samples_; }
    // bins() coefficients, 0 to half the sample rate.
    std::complex<double>* spectrum() { return spectrum_; }

    // samples() into spectrum(), unscaled.
    void forward();
    // spectrum() back into samples(), unscaled: size() times the block.
    // The spectrum is lost.
    void backward();

private:
    int size_;
    double* samples_;
    std::complex<double>* spectrum_;
    void* forwardPlan_;
    void* backwardPlan_;
};

} // namespace duoscope
