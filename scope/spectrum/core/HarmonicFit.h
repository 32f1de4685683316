#pragma once

#include <array>
#include <complex>

namespace duoscope {

// A tone's harmonics fitted at their exact frequencies, n·f for n = 1 to
// `count`, over whole periods of f: all of them at once by least squares,
// each with a cosine and a sine, and an offset, so that whatever does not
// repeat with f averages out instead of leaking in from the nearest bins,
// and no harmonic leaks into another where the frames cannot hold exactly
// whole periods.
//
// f is refined first from the drift of the harmonics' phases between the
// stretch's two halves, the strongest weighing most: the stretch is made
// short enough, and only harmonics low enough, that the phases cannot
// turn by half a period in the uncertainty of f; each step shrinks it
// until every harmonic is used over the whole stretch.
class HarmonicFit {
public:
    static constexpr int kMaxHarmonics = 32;
    static constexpr double kFrameRate = 44100.0;

    struct Result {
        bool ok = false;
        double hz = 0.0;
        // The frames fitted: the last `frames` of the stretch, whole periods.
        int frames = 0;
        int count = 0;
        // Harmonic n at index n − 1 as x ≈ Re(phasor · e^(jnθ)), θ = 2πf·i / F
        // counted from the stretch's first frame: the magnitude is the peak
        // in counts, the angle the cosine's phase.
        std::array<std::complex<double>, kMaxHarmonics> phasors{};
        // What the harmonics and the offset leave, per frame: the noise
        // that their levels and phases carry.
        double noiseVariance = 0.0;
    };

    // `x`: `frames` samples in counts. `hz` within `uncertaintyHz` of the
    // tone's f; `count` harmonics, at most kMaxHarmonics.
    Result measure(const double* x, int frames, double hz, double uncertaintyHz, int count);

    // The standard deviation of a harmonic's phase, in radians, of peak
    // `amplitude` counts, from the noise and the frames of `r`.
    static double PhaseDeviation(const Result& r, double amplitude);

private:
    // Fits harmonics 1 to `count` of `hz` over x[first, first + frames);
    // what they leave, per frame.
    double fit(const double* x, int first, int frames, double hz, int count,
               std::complex<double>* phasors);
    // The same for the first harmonic alone.
    double fitOne(const double* x, int first, int frames, double hz, std::complex<double>* phasors);
    // The normal equations of that fit, from the correlations with x.
    double solve(int first, int frames, double hz, int count, const double* xc, const double* xs,
                 double sum, double squares, std::complex<double>* phasors);

    static constexpr int kUnknowns = 2 * kMaxHarmonics + 1;
    std::array<std::array<double, kUnknowns>, kUnknowns> normal_{};
    std::array<std::array<double, kUnknowns>, kUnknowns> lower_{};
    std::array<double, kUnknowns> right_{};

    std::array<std::complex<double>, kMaxHarmonics> early_{};
    std::array<std::complex<double>, kMaxHarmonics> late_{};
};

} // namespace duoscope
