/*
 * Finds the strongest bin in the audible range, places the peak between bins, then lets a fit on
 * the samples replace frequency and level if it agrees.
 */
#include "SpectrumPeak.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace duoscope {

SpectrumPeak PeakFinder::find(const double* rms, int bins, double binHz, const double* x,
                              int frames) {
    SpectrumPeak peak;
    // The limits 1 and bins - 2 keep both neighbours of the top bin inside the array.
    const int first = std::max(1, static_cast<int>(std::ceil(kLowestHz / binHz)));
    const int last = std::min(bins - 2, static_cast<int>(std::floor(kHighestHz / binHz)));
    int top = -1;
    for (int k = first; k <= last; ++k)
        if (top < 0 || rms[k] > rms[top])
            top = k;
    if (top < 0 || !(rms[top] > 0.0))
        return peak;

    // A parabola through the logarithms of the three bins.
    double offset = 0.0;
    if (rms[top - 1] > 0.0 && rms[top + 1] > 0.0) {
        const double l = std::log(rms[top - 1]);
        const double c = std::log(rms[top]);
        const double r = std::log(rms[top + 1]);
        const double curve = l - 2 * c + r;
        // Logarithms 1, 3, 2 give a curve of -3 and an offset of +0.17 bin, towards the higher
        // neighbour.
        if (curve < 0.0)
            offset = std::clamp(0.5 * (l - r) / curve, -0.5, 0.5);
    }
    const double placed = (top + offset) * binHz;
    peak.found = true;
    peak.hz = placed;
    peak.rms = rms[top];

    const HarmonicFit::Result fit = fit_.measure(x, frames, placed, binHz / 2, 1);
    if (fit.ok && std::fabs(fit.hz - placed) <= binHz) {
        peak.hz = fit.hz;
        // The phasor's length is the sine's amplitude; the spectrum's levels are RMS.
        peak.rms = std::abs(fit.phasors[0]) / std::numbers::sqrt2;
    }
    return peak;
}

} // namespace duoscope
