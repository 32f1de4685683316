#pragma once

namespace duoscope {

// The level readouts' start-up calibration: millivolts per sample count.
constexpr double kStartLeftRmsFactor = 0.066465;
constexpr double kStartRightRmsFactor = 0.066424;

// The readouts' calibration, millivolts per count for each channel: a sine
// of peak A counts reads A ÷ 2 × factor.
struct Calibration {
    double leftFactor = kStartLeftRmsFactor;
    double rightFactor = kStartRightRmsFactor;
};

} // namespace duoscope
