#pragma once

#include "SynthState.h"

#include <array>
#include <cstddef>

namespace ovtone30 {

// Where the picture's curves run, in client pixels: one period of the
// fundamental from x = 315 (the slider panel's right edge) to the window's
// right edge, 301 points per curve, the axis at half the height, 100 % at
// H / 2.8 pixels from it.
class HarmonicCurves {
public:
    static constexpr int kSteps = 300;
    static constexpr int kPoints = kSteps + 1;
    static constexpr int kLeft = 315;

    // Fills every point for a client area of width x height.
    void Compute(int width, int height, const HarmonicTable& amplitudes);

    int AxisRow() const { return axisRow_; }
    int Right() const { return right_; }
    int X(int p) const { return xs_[static_cast<std::size_t>(p)]; }
    int SumY(int p) const { return sumYs_[static_cast<std::size_t>(p)]; }
    // Harmonic h from 1 to 30.
    int Y(int h, int p) const {
        return ys_[static_cast<std::size_t>(h - 1)][static_cast<std::size_t>(p)];
    }

private:
    int axisRow_ = 0;
    int right_ = 0;
    std::array<int, kPoints> xs_{};
    std::array<int, kPoints> sumYs_{};
    std::array<std::array<int, kPoints>, kHarmonicCount> ys_{};
};

} // namespace ovtone30
