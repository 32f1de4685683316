#pragma once

#include <complex>

struct fftw_plan_s;

namespace duoscope {

// FFTW's real transforms of every power of two up to a largest length, on
// buffers of the object's own: the plans are made once, with the object,
// so that a transform allocates nothing and plans nothing. Unscaled: the
// way back multiplies by the length.
class RealTransform {
public:
    // Lengths 2^minLog2 to 2^maxLog2.
    RealTransform(int minLog2, int maxLog2);
    ~RealTransform();
    RealTransform(const RealTransform&) = delete;
    RealTransform& operator=(const RealTransform&) = delete;

    int largest() const { return 1 << maxLog2_; }
    // Room for `largest()` samples.
    double* samples() { return samples_; }
    const double* samples() const { return samples_; }
    // Room for `largest() / 2 + 1` bins, from 0 to half the sample rate.
    std::complex<double>* bins() { return bins_; }
    const std::complex<double>* bins() const { return bins_; }

    // samples()[0, length) to bins()[0, length / 2]. `length` is one of
    // the powers of two planned.
    void forward(int length);
    // bins()[0, length / 2] to samples()[0, length); the bins are lost.
    void backward(int length);

private:
    int plan(int length) const;

    int minLog2_;
    int maxLog2_;
    double* samples_;
    std::complex<double>* bins_;
    fftw_plan_s* forward_[32]{};
    fftw_plan_s* backward_[32]{};
};

} // namespace duoscope
