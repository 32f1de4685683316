#include "HarmonicAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace duoscope {

namespace {

// The frequency readout's own accuracy, at worst: the fit starts within it.
constexpr double kSeedUncertainty = 1e-3;
// A fundamental weaker than this share of the strongest harmonic, or than
// a few of its own noise's deviations, is not there: shares of it would be
// noise.
constexpr double kFaintestFundamental = 0.01;
constexpr double kNoiseDeviations = 5.0;
// A phase is shown within this.
constexpr double kPhaseDeviationRadians = std::numbers::pi / 180;

double SinePhaseDegrees(double cosineRadians) {
    double degrees = cosineRadians * 180 / std::numbers::pi;
    degrees -= 360 * std::ceil((degrees - 180) / 360);
    return degrees;
}

} // namespace

HarmonicTable HarmonicAnalysis::analyse(const double* x, int frames) {
    HarmonicTable t;
    const int seedFrames = std::min(frames, FundamentalMeter::kMaxFrames);
    const double* from = x + (frames - seedFrames);
    for (int i = 0; i < seedFrames; ++i)
        seed_[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(from[i]);
    const Fundamental seed = meter_.measure(seed_.data(), seedFrames);
    if (seed.kind != Fundamental::Kind::Periodic || seed.hz >= kTopHz)
        return t;
    const int count =
        std::min(HarmonicTable::kMaxRows, static_cast<int>(std::ceil(kTopHz / seed.hz)) - 1);
    const HarmonicFit::Result fit =
        fit_.measure(x, frames, seed.hz, kSeedUncertainty * seed.hz, std::max(count, 1));
    if (!fit.ok)
        return t;

    t.measured = true;
    t.f1 = fit.hz;
    t.frames = fit.frames;
    t.count = std::min(HarmonicTable::kMaxRows, static_cast<int>(std::ceil(kTopHz / t.f1)) - 1);
    t.count = std::clamp(t.count, 1, fit.count);
    double strongest = 0.0;
    for (int n = 0; n < t.count; ++n)
        strongest = std::max(strongest, std::abs(fit.phasors[static_cast<std::size_t>(n)]));
    const std::complex<double> first = fit.phasors[0];
    const double a1 = std::abs(first);
    const double noiseAmplitude = std::sqrt(2 * fit.noiseVariance / fit.frames);
    const bool fundamental =
        a1 >= kFaintestFundamental * strongest && a1 >= kNoiseDeviations * noiseAmplitude;
    const double firstDeviation = HarmonicFit::PhaseDeviation(fit, a1);

    double harmonics = 0.0;
    for (int n = 1; n <= t.count; ++n) {
        const std::complex<double> p = fit.phasors[static_cast<std::size_t>(n - 1)];
        const double a = std::abs(p);
        HarmonicRow& row = t.rows[static_cast<std::size_t>(n - 1)];
        row.n = n;
        row.hz = n * t.f1;
        row.rms = a / std::numbers::sqrt2;
        row.share = fundamental ? a / a1 : NAN;
        // sin(θ + φ) = cos(θ + φ − 90°): for the cosines' phases ψ,
        // φn − n·φ1 = ψn − n·ψ1 − (n − 1)·90°.
        const double deviation =
            std::hypot(HarmonicFit::PhaseDeviation(fit, a), n * firstDeviation);
        row.phaseDeg = fundamental && deviation <= kPhaseDeviationRadians
                           ? SinePhaseDegrees(std::arg(p) - n * std::arg(first) -
                                              (n - 1) * std::numbers::pi / 2)
                           : NAN;
        if (n >= 2)
            harmonics += a * a;
    }
    t.thd = fundamental ? std::sqrt(harmonics) / a1 : NAN;
    // Everything but the fundamental and the offset: the harmonics and
    // what they leave.
    t.thdPlusNoise =
        fundamental ? std::sqrt(harmonics / 2 + fit.noiseVariance) * std::numbers::sqrt2 / a1 : NAN;
    t.rows[0].phaseDeg = fundamental ? 0.0 : NAN;
    return t;
}

} // namespace duoscope
