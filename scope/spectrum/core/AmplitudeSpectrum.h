#pragma once

#include "RealTransform.h"
#include "WindowFunction.h"

#include <array>
#include <memory>

namespace duoscope {

// One block's spectrum through a window: for every bin the RMS, in sample
// counts, of the sine that would give it, so that a steady sine's peak
// reads its RMS whatever the window (within the window's flatness), and
// bin 0 the block's mean. The window's weights are made when the length or
// the window changes, never per block.
class AmplitudeSpectrum {
public:
    static constexpr int kMinLog2 = 12;
    static constexpr int kMaxLog2 = 16;
    static constexpr int kMinLength = 1 << kMinLog2; // 4096
    static constexpr int kMaxLength = 1 << kMaxLog2; // 65,536
    static constexpr int kMaxBins = kMaxLength / 2 + 1;

    AmplitudeSpectrum();

    // `length` a power of two from kMinLength to kMaxLength.
    void configure(int length, WindowKind window);
    int length() const { return length_; }
    int bins() const { return length_ / 2 + 1; }
    WindowKind window() const { return window_; }
    // Hz between bins at 44,100 frames a second.
    double binHz() const;

    // The transform's input: `length()` samples to fill, in counts.
    double* samples() { return transform().samples(); }
    // Windows and transforms what samples() holds; `rms` gets bins() values.
    void compute(double* rms);

private:
    RealTransform& transform() { return *transforms_[static_cast<std::size_t>(log2_ - kMinLog2)]; }

    // One for each length, planned with the object.
    std::array<std::unique_ptr<RealTransform>, kMaxLog2 - kMinLog2 + 1> transforms_;
    int log2_ = kMinLog2;
    std::array<double, kMaxLength> weights_{};
    int length_ = 0;
    WindowKind window_ = WindowKind::FlatTop;
    double sum_ = 1.0;
};

} // namespace duoscope
