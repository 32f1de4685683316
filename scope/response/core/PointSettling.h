#pragma once

#include "ResponsePoint.h"

namespace duoscope {

// A point is settled when its two windows agree: gain and phase changed by
// less than this from the first to the second, beyond what the noise of
// each window moves them (twice the standard uncertainty of the change),
// and what the fit left of the measured channel stayed as strong. A
// circuit still ringing at its own frequency leaves that ringing, fading,
// beside the fit: it is not noise, and would pass for it.
constexpr double kSettledDb = 0.01;
constexpr double kSettledDeg = 0.05;
// The residual's RMS may differ this much between the windows...
constexpr double kSteadyResidual = 1.25;
// ...or stay within this many counts: the rounding to samples and its
// dither.
constexpr double kResidualFloor = 1.0;

struct SettlingCheck {
    // From both windows; a change beyond the noise adds to its uncertainty
    // as an even spread over the change.
    ResponsePoint point;
    bool settled = true;
};

SettlingCheck CheckSettling(const PointAverage& first, const PointAverage& second, double hz,
                            const Calibration& calibration);

} // namespace duoscope
