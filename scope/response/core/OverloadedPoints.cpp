/*
 * Scales an amplitude down by the ratio of half scale to the highest peak estimated among the
 * overloaded points.
 */
#include "OverloadedPoints.h"

#include <algorithm>
#include <cmath>

namespace duoscope {

namespace {

constexpr double kHalfScale = 32767.0 / 2;

} // namespace

std::int32_t AmplitudeForOverloaded(std::span<const ResponsePoint> points, std::int32_t amplitude) {
    double loudest = 0;
    for (const ResponsePoint& p : points)
        if (p.overloaded)
            loudest = std::max(loudest, p.overloadPeakCounts);
    if (!(loudest > 0))
        return amplitude;
    // Amplitude 20000 with a peak of 40000 gives 20000 · 16383.5 / 40000 = 8191.75, floored to
    // 8191.
    const double lowered = std::floor(amplitude * kHalfScale / loudest);
    return static_cast<std::int32_t>(std::clamp(lowered, 1.0, static_cast<double>(amplitude)));
}

} // namespace duoscope
