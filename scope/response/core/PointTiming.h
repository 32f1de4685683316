#pragma once

#include <cstdint>

namespace duoscope {

// How long one point of a response run plays, and which part of it is
// measured, in seconds from the moment its first sample is heard. Before
// and after the measured part lies a guard as long as the uncertainty of
// that moment and of the input's time, so that no sample of a neighbouring
// frequency enters; after the first guard the circuit settles.
struct PointTiming {
    double guardSeconds = 0;
    double settleSeconds = 0;
    double measureSeconds = 0;
    int periods = 0;              // whole periods in the measured part
    std::int64_t toneSamples = 0; // the point's length at the output

    double windowStart() const { return guardSeconds + settleSeconds; }
    double windowEnd() const { return windowStart() + measureSeconds; }
};

// Below this the noise of a lesson's circuit would show in the result.
constexpr double kMinMeasureSeconds = 0.1;

// A point at `hz`: at least `periods` whole periods measured, and at least
// kMinMeasureSeconds of them.
PointTiming TimePoint(std::int32_t hz, double settleSeconds, int periods, double guardSeconds,
                      double sampleRate);

// The frames [first, last) of a block of `frames` whose first frame was
// recorded at `blockStart` that fall within [from, to) seconds; `ended`
// when none of them lies after the block.
struct FrameRange {
    int first = 0;
    int last = 0;
    bool ended = false;
};
FrameRange FramesWithin(double blockStart, int frames, double from, double to, double sampleRate);

} // namespace duoscope
