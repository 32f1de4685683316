#pragma once

#include <span>

namespace duoscope {

// A ring-down's model, fitted by least squares: with oscillation
//   x(t) = A·e^(−t/τ)·cos(2π·fd·t + φ) + c,
// without (an RC circuit) x(t) = A·e^(−t/τ) + c. Values in the units of
// the samples and in seconds; each with its standard uncertainty, from
// the fit's covariance scaled by the residual's variance.
struct RingdownFit {
    bool ok = false;
    bool oscillates = false;
    double amplitude = 0, tau = 0, fd = 0, phase = 0, offset = 0;
    double uAmplitude = 0, uTau = 0, uFd = 0, uPhase = 0, uOffset = 0;
    double covTauFd = 0;
    // RMS of the residual over the fitted part.
    double residual = 0;
    // The fitted part: samples first to last − 1.
    int first = 0;
    int last = 0;

    double at(double t) const;
    // A·e^(−t/τ), the envelope about the offset.
    double envelope(double t) const;
};

struct FitSettings {
    double sampleRate = 44100;
    // Sample k lies at (k + timeOffset) / sampleRate after the edge.
    double timeOffset = 0.5;
    // Samples after the edge, and before the record's end (the next
    // edge), that the fit leaves out: the converters' own filters ring
    // there.
    int skip = 16;
    // The fitted part ends where the envelope falls to this many times the
    // residual's RMS.
    double noiseFactor = 3;
};

// Fits the samples after an edge; decides by itself whether they
// oscillate. Not ok when they hold no ring-down above the noise.
RingdownFit FitRingdown(std::span<const double> samples, const FitSettings& settings = {});

} // namespace duoscope
