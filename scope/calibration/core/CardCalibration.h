#pragma once

#include "Calibration.h"

#include <cstdint>
#include <string>

namespace duoscope {

// A card's own calibration as the guided procedure measures it: volts at the
// jack per count (one step of a 16-bit sample), peak to peak alike, of the
// output and of each input channel as the instrument names them (L, the
// second sample of a frame; R, the first).
struct CardCalibration {
    double outputVoltsPerCount = 0;
    double leftVoltsPerCount = 0;
    double rightVoltsPerCount = 0;
    std::string date; // when it was measured: "2027-01-03"

    bool operator==(const CardCalibration&) const = default;
};

// The procedure's tone: generator 1 alone, at half of full scale, where a
// voltmeter for mains frequencies reads true.
constexpr std::int32_t kCalibrationHz = 100;
constexpr std::int32_t kCalibrationAmplitude = 16384;

// The output's volts per count from a voltmeter's RMS reading of a sine of
// peak `amplitude` counts.
double OutputVoltsPerCount(double readingVolts, std::int32_t amplitude);
// The RMS volts at the output of a sine of peak `amplitude` counts.
double OutputRmsVolts(double outputVoltsPerCount, std::int32_t amplitude);
// An input's volts per count, from the RMS in counts it records of a sine
// of `volts` RMS.
double InputVoltsPerCount(double volts, double rmsCounts);

// What the readouts, records and responses take: a readout's factor is
// √2 × its millivolts per count (it divides the RMS by √2), the
// generator's the output's millivolts per count.
Calibration ReadoutCalibration(const CardCalibration& card);

// The specified factors as a card's: what the program assumes uncalibrated.
CardCalibration AssumedCalibration();

// The factors to 7 significant digits, far finer than a voltmeter reads:
// what a measured calibration keeps, so that its file stays readable.
CardCalibration Rounded(const CardCalibration& card);

// Each factor positive and finite, full scale (32,767 counts) between
// 1 mV and 1 kV.
bool Plausible(const CardCalibration& card);

} // namespace duoscope
