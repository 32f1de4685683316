/*
 * Turns one block of stereo input into the readings of both channels and of the figure they make.
 * analyse() splits the block into right_ and left_, reads each channel by itself, then the delay,
 * and goes on to ratio, phase and figure only as far as the signals allow. Each early return
 * leaves the later fields at their defaults, so the flags in the result tell which of them count.
 * The working arrays are members overwritten by every call, so one analyser can serve only one
 * call at a time.
 */
#include "XyAnalysis.h"

#include "LockIn.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace duoscope {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// L's lead over R in (−180°, 180°].
double LeadDegrees(std::complex<double> left, std::complex<double> right) {
    // The product's angle is the difference of the two angles, already wrapped: 170° and −170°
    // give −20°, not 340°.
    double degrees = std::arg(left * std::conj(right)) * kDegreesPerRadian;
    if (degrees <= -180.0)
        degrees += 360.0;
    return degrees;
}

// A sample of x counts in millivolts, as the records write it.
double Millivolts(double counts, double factor) {
    return counts * factor / std::numbers::sqrt2;
}

} // namespace

XyAnalyser::XyAnalyser() : meter_(std::make_unique<FundamentalMeter>()) {}

XyAnalyser::~XyAnalyser() = default;

ChannelReading XyAnalyser::readChannel(const std::int16_t* interleaved, InputChannel channel,
                                       double factor) {
    const int offset = channel == InputChannel::Right ? 0 : 1;
    const std::span<const std::int16_t> block(interleaved, 2 * static_cast<std::size_t>(kFrames));
    ChannelReading out;

    int peak = 0;
    double sum = 0.0;
    for (int i = 0; i < kFrames; ++i) {
        const int x = interleaved[2 * i + offset];
        peak = std::max(peak, std::abs(x));
        out.clipped = out.clipped || x >= 32767 || x <= -32768;
        sum += x;
    }
    // The peak counts from zero, offset included, so a range chosen from it has room for a trace
    // that sits off centre.
    out.peakMillivolts = Millivolts(peak, factor);
    out.offsetMillivolts = Millivolts(sum / kFrames, factor);

    // The newest frames tell the fundamental roughly; the whole block exactly.
    const int count = FundamentalMeter::kMaxFrames;
    // kMaxFrames must not exceed kFrames, or this would start before the block.
    const int from = kFrames - count;
    for (int i = 0; i < count; ++i)
        channel_[static_cast<std::size_t>(i)] = interleaved[2 * (from + i) + offset];
    const Fundamental rough = meter_->measure(channel_.data(), count);
    out.kind = rough.kind;
    if (!out.periodic())
        return out;
    double hz = RefineFrequency(block, channel, rough.hz, kSampleRate);
    // A refinement that ran away from the rough reading found no one sine.
    if (!(std::fabs(hz - rough.hz) <= 0.01 * rough.hz + 1.0))
        hz = rough.hz;
    out.hz = hz;
    out.phasor = PhasorAt(block, channel, hz, kSampleRate);
    // The peak in millivolts is the length times factor / √2, and the rms is that over √2 again:
    // 1000 counts at a factor of 1 are 500 mV.
    out.rmsMillivolts = std::abs(out.phasor) / 2 * factor;
    out.weak = std::abs(out.phasor) < kWeakCounts;
    return out;
}

// Relies on right_ and left_ as analyse() filled them and on a commonHz above 0. When the figure
// can't be read it returns with figureRead untouched.
void XyAnalyser::readFigure(XyReadings& r, Across across, const Calibration& calibration) {
    // One period of the figure, every sample folded onto its place in the
    // period and each place averaged: what the eye makes of a trace drawn
    // over itself period after period, noise and all.
    const bool rightAcross = across == Across::Right;
    const double* x = rightAcross ? right_.data() : left_.data();
    const double* y = rightAcross ? left_.data() : right_.data();
    const double yFactor = rightAcross ? calibration.leftFactor : calibration.rightFactor;
    foldX_.fill(0.0);
    foldY_.fill(0.0);
    foldCount_.fill(0);
    const double cycles = r.commonHz / kSampleRate;
    for (int i = 0; i < kFrames; ++i) {
        const double turns = cycles * i;
        // At 441 Hz and 44100 frames a second, frame 150 lies at 1.5 turns and falls halfway
        // through the bins. The modulo catches a product that rounds up to kFoldBins itself.
        const auto bin = static_cast<std::size_t>((turns - std::floor(turns)) * kFoldBins) %
                         static_cast<std::size_t>(kFoldBins);
        foldX_[bin] += x[i];
        foldY_[bin] += y[i];
        ++foldCount_[bin];
    }
    int points = 0;
    double meanX = 0.0, meanY = 0.0;
    for (std::size_t b = 0; b < kFoldBins; ++b) {
        if (foldCount_[b] == 0)
            continue;
        // Packed to the front, in the period's order.
        const auto at = static_cast<std::size_t>(points++);
        // Packing in place is possible because `at` never passes b, so no bin is overwritten
        // before it is read.
        foldX_[at] = foldX_[b] / foldCount_[b];
        foldY_[at] = foldY_[b] / foldCount_[b];
        meanX += foldX_[at];
        meanY += foldY_[at];
    }
    if (points < 8)
        return;
    // The centre is taken off both axes, so an offset moves neither the crossings nor the height.
    meanX /= points;
    meanY /= points;

    // Where the figure crosses the vertical axis, between two of its points.
    double crossings = 0.0;
    int count = 0;
    double high = -INFINITY, low = INFINITY, lean = 0.0;
    for (int i = 0; i < points; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // The figure is closed, so the point before the first is the last.
        const auto before = static_cast<std::size_t>((i + points - 1) % points);
        const double xi = foldX_[at] - meanX;
        const double yi = foldY_[at] - meanY;
        high = std::max(high, yi);
        low = std::min(low, yi);
        lean += xi * yi;
        const double xp = foldX_[before] - meanX;
        if ((xp < 0.0) == (xi < 0.0))
            continue;
        const double yp = foldY_[before] - meanY;
        // The signs differ here, so the divisor is not 0. From x = −1 to 3 and y = 2 to 6, t is
        // 0.25 and the crossing lies at 3.
        const double t = xp / (xp - xi);
        crossings += std::fabs(yp + t * (yi - yp));
        ++count;
    }
    const double yMax = (high - low) / 2;
    if (count < 2 || !(yMax > 0.0))
        return;
    const double y0 = crossings / count;
    r.figureRead = true;
    r.y0Millivolts = Millivolts(y0, yFactor);
    r.yMaxMillivolts = Millivolts(yMax, yFactor);
    // On an ellipse y0 / yMax is the sine of the phase: 0.5 means 30°, or 150° when the figure
    // leans to the left. The sign of the phase can't be seen from the shape. Noise can push the
    // quotient above 1, where asin would give NaN.
    double degrees = std::asin(std::min(y0 / yMax, 1.0)) * kDegreesPerRadian;
    if (lean < 0.0)
        degrees = 180.0 - degrees;
    r.figureDegrees = degrees;
}

XyReadings XyAnalyser::analyse(const std::int16_t* interleaved, const Calibration& calibration,
                               Across across) {
    XyReadings r;
    for (int i = 0; i < kFrames; ++i) {
        right_[static_cast<std::size_t>(i)] = interleaved[2 * i];
        left_[static_cast<std::size_t>(i)] = interleaved[2 * i + 1];
    }
    r.right = readChannel(interleaved, InputChannel::Right, calibration.rightFactor);
    r.left = readChannel(interleaved, InputChannel::Left, calibration.leftFactor);

    // Measured before the test for periodic signals, because noise and pulses have a delay too.
    r.delay = delayMeter_.measure(right_.data(), left_.data());
    r.delayMilliseconds = r.delay.frames / kSampleRate * 1000.0;
    r.repeatMilliseconds = r.delay.repeatFrames / kSampleRate * 1000.0;

    r.bothPeriodic = r.left.periodic() && r.right.periodic();
    if (!r.bothPeriodic)
        return r;
    r.ratio = r.left.hz / r.right.hz;
    r.fraction = NearestFraction(r.ratio);
    r.onFraction = r.fraction.error <= kOnFraction;
    if (r.fraction.error <= kNearFraction)
        r.turningHz = TurningHz(r.left.hz, r.right.hz, r.fraction);
    if (r.right.rmsMillivolts > 0.0) {
        r.amplitudeRatio = r.left.rmsMillivolts / r.right.rmsMillivolts;
        r.ratioDb = 20 * std::log10(r.amplitudeRatio);
    }
    // Only at 1 : 1 do the channels keep one phase between them, which all that follows assumes.
    if (!r.onFraction || r.fraction.p != 1 || r.fraction.q != 1)
        return r;

    r.sameFrequency = true;
    // Both channels are fitted at one frequency, so that the start of a stretch shifts both phases
    // alike and cancels in their difference.
    r.commonHz = (r.left.hz + r.right.hz) / 2;
    const std::span<const std::int16_t> block(interleaved, 2 * static_cast<std::size_t>(kFrames));
    const StereoPhasors whole = LockIn(block, r.commonHz, kSampleRate);
    r.phaseDegrees = LeadDegrees(whole.left, whole.right);
    // This counts samples, not frames, so kFrames has to be even for the second half to begin with
    // a right sample.
    const std::size_t half = block.size() / 2;
    const StereoPhasors first = LockIn(block.first(half), r.commonHz, kSampleRate);
    const StereoPhasors second = LockIn(block.last(half), r.commonHz, kSampleRate);
    double drift = LeadDegrees(second.left, second.right) - LeadDegrees(first.left, first.right);
    // Phases either side of ±180° are near each other: from 179° to −179° the difference of −358°
    // becomes 2°.
    drift -= 360.0 * std::round(drift / 360.0);
    r.phaseSteady = std::fabs(drift) <= kSteadyDegrees;
    readFigure(r, across, calibration);
    return r;
}

} // namespace duoscope
