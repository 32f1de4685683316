/*
 * Turns harmonic amplitudes into pixel positions for each harmonic's curve and for their sum.
 * Compute overwrites the tables the accessors read, so it has to run again after a change of size
 * or amplitude.
 */
#include "HarmonicCurves.h"

#include "Rounding.h"

#include <cmath>

namespace ovtone30 {

namespace {
constexpr double kPi = 3.141592; // the program's pi, part of the formula
}

void HarmonicCurves::Compute(int width, int height, const HarmonicTable& amplitudes) {
    axisRow_ = height / 2;
    right_ = width;
    const double sx = static_cast<double>(width - kLeft) * (1.0 / 300.0);
    const double sy = static_cast<double>(height) * (1.0 / 280.0);
    const double m = axisRow_;
    for (int p = 0; p < kPoints; ++p) {
        xs_[static_cast<std::size_t>(p)] = RoundHalfEven(sx * p + kLeft);
        // Each sine serves both the harmonic's own curve and the sum.
        double sum = m;
        for (int h = 1; h <= static_cast<int>(kHarmonicCount); ++h) {
            // At p = 300 the angle is 2h times pi, so harmonic h completes h periods across the
            // width.
            const double angle = static_cast<double>(p * 2 * h) * kPi * (1.0 / 300.0);
            const double term =
                (sy * amplitudes[static_cast<std::size_t>(h - 1)]) * std::sin(angle);
            ys_[static_cast<std::size_t>(h - 1)][static_cast<std::size_t>(p)] =
                RoundHalfEven(m - term);
            // Subtracted because y grows downwards, and unrounded so that rounding errors do not
            // add up.
            sum -= term;
        }
        sumYs_[static_cast<std::size_t>(p)] = RoundHalfEven(sum);
    }
}

} // namespace ovtone30
