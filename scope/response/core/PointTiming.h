#pragma once

#include <array>
#include <cstdint>

namespace duoscope {

// How long one point of a response run plays, and which part of it is
// measured, in seconds from the moment its first sample is heard. Before
// and after the measured part lies a guard as long as the uncertainty of
// that moment and of the input's time, so that no sample of a neighbouring
// frequency enters; after the first guard the circuit settles. The measured
// part is two windows one after the other, which the settling check
// compares; each holds its whole periods and a frame more, so that the
// sample grid never leaves its last period short.
struct PointTiming {
    double guardSeconds = 0;
    double settleSeconds = 0;
    std::array<double, 2> windowSeconds{};
    double measureSeconds = 0;    // both windows
    int periods = 0;              // whole periods in both windows
    std::int64_t toneSamples = 0; // the point's length at the output

    double windowStart() const { return guardSeconds + settleSeconds; }
    // Where the second window begins.
    double splitAt() const { return windowStart() + windowSeconds[0]; }
    double windowEnd() const { return windowStart() + measureSeconds; }
};

// Below this the noise of a lesson's circuit would show in the result.
constexpr double kMinMeasureSeconds = 0.1;

// How the measured part is made of windows.
enum class Windows {
    Halves, // the measured periods split in two (a fixed settling time)
    Twice,  // the measured periods twice (the automatic settling's check)
};

// A point at `hz`: at least `periods` whole periods measured, and at least
// kMinMeasureSeconds of them, once or twice.
PointTiming TimePoint(double hz, double settleSeconds, int periods, double guardSeconds,
                      double sampleRate, Windows windows = Windows::Halves);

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
