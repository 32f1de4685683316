#pragma once

#include "ResponsePoint.h"

#include <cstdint>
#include <optional>
#include <span>

namespace duoscope {

// What a run's curve says about the circuit.
enum class ResponseShape {
    LowPass,  // the maximum at the lowest frequency, a -3 dB point above it
    HighPass, // the maximum at the highest frequency, a -3 dB point below it
    BandPass, // -3 dB points on both sides of the maximum
    Other,
};

// Half the power: 10·log10(2) dB.
constexpr double kHalfPowerDb = 3.0102999566398120;

struct ResponseSummary {
    bool empty = true; // no point with a gain
    double maxGainDb = 0;
    std::int32_t maxHz = 0;
    // Where the gain crosses the maximum less 3 dB, below and above the
    // maximum's frequency, interpolated linearly in log f.
    std::optional<double> lowerHz;
    std::optional<double> upperHz;
    std::optional<double> bandwidthHz; // upper - lower
    std::optional<double> q;           // the maximum's frequency / bandwidth
    ResponseShape shape = ResponseShape::Other;
    // The -3 dB corner of a low-pass or a high-pass.
    std::optional<double> cornerHz;
};

// Points in ascending frequency; points without a gain are passed over.
ResponseSummary Summarize(std::span<const ResponsePoint> points);

} // namespace duoscope
