/*
 * Gathers the fitted sines of successive stretches of a stereo recording into one point of the
 * response. PointAverage keeps only sums weighted by frames; add turns each stretch to its
 * reference's phase first, merge joins two averages, and result divides by the frames and derives
 * levels, gain, phase, their uncertainties and the overload peak. Reading a result changes
 * nothing, so more stretches may follow it. The degree helpers keep phases in one turn or join
 * them into a continuous curve.
 */
#include "ResponsePoint.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace duoscope {

namespace {

constexpr double kFullScale = 32767.0;
constexpr double kDbPerNeper = 20 / std::numbers::ln10;

// A sine of peak A clipped at C stays there for the share p of its time
// with cos(πp/2) = C/A.
double PeakFromClippedShare(int full, int frames) {
    if (full <= 0 || frames <= 0)
        return 0;
    // With half of the frames clipped the peak is 32767 / cos 45°, about 46340. The cap keeps the
    // cosine above zero: at 0.98 the estimate ends near 32 times full scale.
    const double share = std::min(static_cast<double>(full) / frames, 0.98);
    return kFullScale / std::cos(std::numbers::pi * share / 2);
}

} // namespace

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
    // The turn puts the reference at angle 0, so stretches that begin at different phases add up
    // instead of cancelling. With the reference at 90° and the measured channel at 120°, 30° is
    // added.
    measured_ += w * meas * turn;
    referencePeak_ += w * peak;
    const double refResidual = right ? stretch.rightResidual : stretch.leftResidual;
    const double measResidual = right ? stretch.leftResidual : stretch.rightResidual;
    // Residuals are RMS values, so their squares times the frames add up; dividing by all frames
    // later gives the mean square.
    referenceNoise_ += w * refResidual * refResidual;
    measuredNoise_ += w * measResidual * measResidual;
    referenceFull_ += right ? stretch.rightFullScale : stretch.leftFullScale;
    measuredFull_ += right ? stretch.leftFullScale : stretch.rightFullScale;
    periods_ += stretch.periods;
    frames_ += stretch.frames;
}

// Everything kept is a sum, so this equals adding the other's stretches here. Both must have the
// same reference channel, as it is not compared.
void PointAverage::merge(const PointAverage& other) {
    measured_ += other.measured_;
    referencePeak_ += other.referencePeak_;
    measuredNoise_ += other.measuredNoise_;
    referenceNoise_ += other.referenceNoise_;
    measuredFull_ += other.measuredFull_;
    referenceFull_ += other.referenceFull_;
    periods_ += other.periods_;
    frames_ += other.frames_;
}

double PointAverage::measuredResidual() const {
    return frames_ > 0 ? std::sqrt(measuredNoise_ / frames_) : 0;
}

ResponsePoint PointAverage::result(double hz, const Calibration& calibration) const {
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
        // The gain comes from the calibrated levels, so a difference between the channels' factors
        // is taken out: 10 mV against 100 mV is -20 dB.
        p.gainDb = 20 * std::log10(measuredMv / referenceMv);
        p.phaseDeg = WrapDegrees(std::arg(measured_) * 180 / std::numbers::pi);
        // A least-squares sine over N frames with a residual σ has each of
        // its two components uncertain by σ√(2/N); as a share of the peak
        // they move the level and the angle alike.
        const double n = frames_;
        // The noise sum is N·σ², so √(2·N·σ²)/N is σ√(2/N). For N = 20000 and σ = 10 that is 0.1
        // count; against a peak of 1000 the share is 0.0001, about 0.0009 dB and 0.006°.
        const double measuredShare = std::sqrt(2 * measuredNoise_) / n / measuredPeak;
        const double referenceShare = std::sqrt(2 * referenceNoise_) / n / referencePeak;
        const double share = std::hypot(measuredShare, referenceShare);
        p.gainUncertaintyDb = kDbPerNeper * share;
        p.phaseUncertaintyDeg = share * 180 / std::numbers::pi;
    } else {
        p.gainDb = p.phaseDeg = nan;
        p.gainUncertaintyDb = p.phaseUncertaintyDeg = nan;
    }
    p.overloaded = measuredFull_ > 0 || referenceFull_ > 0;
    p.overloadPeakCounts = std::max(PeakFromClippedShare(measuredFull_, frames_),
                                    PeakFromClippedShare(referenceFull_, frames_));
    return p;
}

double WrapDegrees(double degrees) {
    double d = std::remainder(degrees, 360.0); // [-180, 180]
    // Half a turn is always +180, so the result lies in (-180, 180].
    if (d <= -180.0)
        d += 360.0;
    return d;
}

std::vector<double> UnwrapDegrees(std::span<const double> degrees) {
    std::vector<double> out(degrees.begin(), degrees.end());
    // NaN until the first finite value, which is therefore kept unchanged.
    double previous = std::numeric_limits<double>::quiet_NaN();
    for (double& d : out) {
        if (!std::isfinite(d))
            continue;
        // After 170, -170 differs by -340, which rounds to -1 turn, and becomes 190. Across a gap
        // of non-finite values the last finite one still serves for comparison.
        if (std::isfinite(previous))
            d -= 360.0 * std::round((d - previous) / 360.0);
        previous = d;
    }
    return out;
}

} // namespace duoscope
