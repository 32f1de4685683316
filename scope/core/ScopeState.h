#pragma once

#include "Calibration.h"
#include "Fundamental.h"

#include <array>
#include <cstdint>

// Everything the oscilloscope knows, in one place: the window's routines
// read and write it directly on the GUI thread. Start values are those the
// window's creation leaves.
namespace duoscope {

constexpr int kArraySize = 44100;
using SampleArray = std::array<std::int32_t, kArraySize>;

// Entries at or beyond the arrays' end read as zero.
inline std::int32_t At(const SampleArray& a, long long i) {
    return i >= 0 && i < kArraySize ? a[static_cast<std::size_t>(i)] : 0;
}

constexpr int kInputBufferBytes = 32000;

constexpr int kSumSize = 45556;

// Applied time base: none, or 1 (100 ms) to 7 (1 ms).
constexpr int kNoTimeBase = 0;

// Voltage ranges, named by the voltage at the top of the scale.
enum class VoltRange {
    mV1,
    mV2,
    mV5,
    mV10,
    mV20,
    mV50,
    mV100,
    mV200,
    mV500,
    V1,
    V2,
    V5,
    V10,
    V20,
    V50
};

// A channel's fundamental in Hz and the delivery it was measured on.
struct MeasuredFundamental {
    std::uint64_t serial = ~std::uint64_t{0};
    double hz = 0.0;
};

struct ScopeState {
    // Capture and channels
    SampleArray CaptureBuf{};
    SampleArray LeftSamples{};
    SampleArray RightSamples{};
    SampleArray LeftSmooth{};
    SampleArray RightSmooth{};
    SampleArray LeftOnScreen{};
    SampleArray RightOnScreen{};
    std::int32_t CaptureCount = kInputBufferBytes;
    // Deliveries so far: what was measured of a delivery is not measured again.
    std::uint64_t CaptureSerial = 0;

    // Amplitude
    std::uint16_t LeftPeak = 0;
    std::uint16_t RightPeak = 0;
    std::array<double, kSumSize> LeftSumSq{};
    std::array<double, kSumSize> RightSumSq{};
    double LeftRms = 0.0;
    double RightRms = 0.0;
    double LeftRmsFactor = kStartLeftRmsFactor;
    double RightRmsFactor = kStartRightRmsFactor;

    // Frequency
    double LeftFreq = 40.0;
    double RightFreq = 40.0;
    // The half-wave passes' own reading; the readouts show the fundamental.
    double LeftMeasFreq = 0.0;
    double RightMeasFreq = 0.0;
    FundamentalMeter Meter;
    MeasuredFundamental LeftFundamental;
    MeasuredFundamental RightFundamental;
    std::int16_t FreqFromGenerator = 0;
    std::uint16_t LeftSignStart = 0;
    std::uint16_t RightSignStart = 1;

    // Traces and time base
    std::uint16_t LeftTrigger = 0;
    std::uint16_t RightTrigger = 0;
    double GridUnit = 0.0;
    double PointSpacing = 0.0;
    std::int32_t PointStep = 6;
    int AppliedTimeBase = kNoTimeBase;
    std::int32_t AutoTimeBase = 1;
    double LeftGain = 0.089;
    double RightGain = 0.089;
    std::int32_t LeftVisible = 1;
    std::int32_t RightVisible = 1;
    std::uint16_t GridLevel = 75;
    // The canvas's revision just after the grid was last drawn, and its level.
    std::uint64_t GridDrawnRevision = 0;
    std::uint16_t GridDrawnLevel = 0;
    std::int32_t PeriodicSweep = 1;

    // Voltage ranges
    VoltRange LeftRange = VoltRange::mV100;
    VoltRange RightRange = VoltRange::mV100;
    double LeftRangeFactor = 1.0;
    double RightRangeFactor = 1.0;
    double LeftScaleStep = 10.0;
    double RightScaleStep = 10.0;
    std::int32_t AutoRangeLeft = 1;
    std::int32_t AutoRangeRight = 1;

    // Generator
    std::int32_t Gen1Amplitude = 9000;
    std::int32_t Gen1Freq = 100;
    std::int32_t Gen2Amplitude = 0;
    std::int32_t Gen2Freq = 0;
    // Where each generator's sine goes on in the next buffer: cycles, 0 to 1.
    double Gen1Cycles = 0.0;
    double Gen2Cycles = 0.0;
    std::int32_t SweptOutput = 0;
    std::int32_t SweptFreq = 0;
    std::int32_t SweptStepSamples = 0;
    std::int32_t SweptStepCounter = 0;

    // Stepped run
    std::int32_t StepRunActive = 0;
    std::int32_t StepFrom = 0;
    std::int32_t StepTo = 0;
    std::int32_t StepSize = 0;
    std::int32_t StepDwellMs = 0;
    std::int32_t StepCount = 0;
    std::int32_t StepIndex = 0;
};

} // namespace duoscope
