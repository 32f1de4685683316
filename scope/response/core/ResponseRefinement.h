#pragma once

#include "ResponsePoint.h"

#include <span>
#include <vector>

namespace duoscope {

// A run adds at most this many points to its plan.
constexpr int kMaxAddedPoints = 12;
// A result counts as known once a measured point lies this close to it:
// within 0.1 % of the maximum's frequency, and within 0.2 % of a -3 dB
// point's and 0.1 dB of its level, where the curve between it and the next
// point is as good as straight.
constexpr double kPeakShare = 0.001;
constexpr double kCrossingShare = 0.002;
constexpr double kCrossingDb = 0.1;

struct RefinementState {
    std::span<const ResponsePoint> measured;
    std::span<const double> pending; // frequencies still to be measured
    double fromHz = 0;               // the plan's range
    double toHz = 0;
    bool planDone = false; // every point of the plan measured
    int added = 0;         // points added so far
};

// The frequencies, in thousandths of a hertz, that a run measures next to
// know its maximum and -3 dB points (or corner) within the shares above:
// where the curve through the points measured so far puts each result not
// yet known. A result is taken up once the plan has passed it: the maximum
// and its -3 dB points when the curve has fallen below the level beyond
// it, a low-pass's corner once passed, a high-pass's when the plan is done.
std::vector<double> PointsToAdd(const RefinementState& state);

} // namespace duoscope
