#pragma once

#include "GeneratorReadout.h"
#include "Rounding.h"

#include <cstdint>

namespace duoscope {

// The level readouts' start-up calibration: millivolts per sample count.
constexpr double kStartLeftRmsFactor = 0.066465;
constexpr double kStartRightRmsFactor = 0.066424;

// The readouts' calibration, millivolts per count for each channel: a sine
// of peak A counts reads A ÷ 2 × factor. The generator's factor is the
// millivolts of generator 1's readout per count of its amplitude.
struct Calibration {
    double leftFactor = kStartLeftRmsFactor;
    double rightFactor = kStartRightRmsFactor;
    double generatorFactor = kGen1Millivolts / kCountsPerMillivolt;
    // The factors are a card's own, measured, not the program's.
    bool measured = false;
};

// A generator's readout of `amplitude` counts in millivolts: amplitude ÷
// 32.767 × `specified` (kGen1Millivolts or kGen2Millivolts), or by the
// card's measured factor.
inline int GeneratorReadoutMv(std::int32_t amplitude, const Calibration& c, double specified) {
    if (c.measured)
        return RoundHalfEven(amplitude * c.generatorFactor);
    return RoundHalfEven(amplitude / kCountsPerMillivolt * specified);
}

// The same unrounded, for generator 1.
inline double GeneratorMillivolts(std::int32_t amplitude, const Calibration& c) {
    if (c.measured)
        return amplitude * c.generatorFactor;
    return amplitude / kCountsPerMillivolt * kGen1Millivolts;
}

// The counts of a typed readout, so that it reads back as typed.
inline std::int32_t GeneratorCounts(double millivolts, const Calibration& c, double specified) {
    if (c.measured)
        return RoundHalfEven(millivolts / c.generatorFactor);
    return RoundHalfEven(millivolts * kCountsPerMillivolt / specified);
}

} // namespace duoscope
