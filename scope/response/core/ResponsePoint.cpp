#include "ResponsePoint.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace duoscope {

void PointAverage::add(const StereoPhasors& stretch) {
    if (stretch.frames <= 0)
        return;
    const bool right = reference_ == Reference::Right;
    const std::complex<double> ref = right ? stretch.right : stretch.left;
    const std::complex<double> meas = right ? stretch.left : stretch.right;
    const double peak = std::abs(ref);
    // Without a reference there is no phase to turn to; the level still counts.
    const std::complex<double> turn = peak > 0 ? std::conj(ref) / peak : 1.0;
    const double w = stretch.frames;
    measured_ += w * meas * turn;
    referencePeak_ += w * peak;
    periods_ += stretch.periods;
    frames_ += stretch.frames;
}

ResponsePoint PointAverage::result(std::int32_t hz, const Calibration& calibration) const {
    ResponsePoint p;
    p.hz = hz;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (frames_ <= 0) {
        p.gainDb = p.phaseDeg = nan;
        return p;
    }
    const double measuredPeak = std::abs(measured_) / frames_;
    const double referencePeak = referencePeak_ / frames_;
    const bool right = reference_ == Reference::Right;
    p.leftMv = (right ? measuredPeak : referencePeak) * calibration.leftFactor / 2;
    p.rightMv = (right ? referencePeak : measuredPeak) * calibration.rightFactor / 2;
    const double measuredMv = right ? p.leftMv : p.rightMv;
    const double referenceMv = right ? p.rightMv : p.leftMv;
    if (measuredMv > 0 && referenceMv > 0) {
        p.gainDb = 20 * std::log10(measuredMv / referenceMv);
        p.phaseDeg = WrapDegrees(std::arg(measured_) * 180 / std::numbers::pi);
    } else {
        p.gainDb = p.phaseDeg = nan;
    }
    return p;
}

double WrapDegrees(double degrees) {
    double d = std::remainder(degrees, 360.0); // [-180, 180]
    if (d <= -180.0)
        d += 360.0;
    return d;
}

std::vector<double> UnwrapDegrees(std::span<const double> degrees) {
    std::vector<double> out(degrees.begin(), degrees.end());
    double previous = std::numeric_limits<double>::quiet_NaN();
    for (double& d : out) {
        if (!std::isfinite(d))
            continue;
        if (std::isfinite(previous))
            d -= 360.0 * std::round((d - previous) / 360.0);
        previous = d;
    }
    return out;
}

} // namespace duoscope
