/*
 * Compares the averages of two successive windows to tell whether the circuit had settled, and
 * merges them into one point whose uncertainty grows with any change that noise does not explain.
 */
#include "PointSettling.h"

#include <algorithm>
#include <cmath>

namespace duoscope {

SettlingCheck CheckSettling(const PointAverage& first, const PointAverage& second, double hz,
                            const Calibration& calibration) {
    PointAverage both = first;
    both.merge(second);
    SettlingCheck check{both.result(hz, calibration), true};
    const ResponsePoint a = first.result(hz, calibration);
    const ResponsePoint b = second.result(hz, calibration);
    // Without finite gains there is nothing to compare: the merged point goes back as it is, with
    // settled still true.
    if (!std::isfinite(a.gainDb) || !std::isfinite(b.gainDb) || !std::isfinite(check.point.gainDb))
        return check;
    const double gainChange = std::fabs(b.gainDb - a.gainDb);
    // Wrapped, so that 179° followed by -179° counts as a change of 2°, not 358°.
    const double phaseChange = std::fabs(WrapDegrees(b.phaseDeg - a.phaseDeg));
    const double gainNoise = 2 * std::hypot(a.gainUncertaintyDb, b.gainUncertaintyDb);
    const double phaseNoise = 2 * std::hypot(a.phaseUncertaintyDeg, b.phaseUncertaintyDeg);
    const double ra = first.measuredResidual(), rb = second.measuredResidual();
    // Residuals of 4 and 5 counts pass at the ratio 1.25; 4 and 6 do not.
    const bool steady = std::max(ra, rb) <= kResidualFloor ||
                        std::max(ra, rb) <= kSteadyResidual * std::min(ra, rb);
    check.settled =
        steady && gainChange <= kSettledDb + gainNoise && phaseChange <= kSettledDeg + phaseNoise;
    // The standard deviation of an even spread of half-width a is a/√3.
    const double spread = 1 / std::sqrt(3.0);
    ResponsePoint& p = check.point;
    p.gainUncertaintyDb =
        std::hypot(p.gainUncertaintyDb, std::max(gainChange - gainNoise, 0.0) * spread);
    p.phaseUncertaintyDeg =
        std::hypot(p.phaseUncertaintyDeg, std::max(phaseChange - phaseNoise, 0.0) * spread);
    p.unsettled = !check.settled;
    return check;
}

} // namespace duoscope
