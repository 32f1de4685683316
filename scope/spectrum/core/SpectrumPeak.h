#pragma once

#include "HarmonicFit.h"

namespace duoscope {

struct SpectrumPeak {
    bool found = false;
    double hz = 0.0;
    double rms = 0.0; // counts
};

// The highest peak of a spectrum between 20 Hz and 20 kHz, read to a
// hundredth of a hertz for a clean sine: the bin's neighbours place it
// within the bin, and a fit at that frequency over the stretch it was
// taken from (HarmonicFit with the one harmonic) refines it and gives its
// level. Where the fit strays from the peak (no steady sine), the peak's
// place and height in the spectrum stand.
class PeakFinder {
public:
    static constexpr double kLowestHz = 20.0;
    static constexpr double kHighestHz = 20000.0;

    // `rms`: `bins` values, `binHz` apart; `x`: the `frames` samples the
    // spectrum was taken of.
    SpectrumPeak find(const double* rms, int bins, double binHz, const double* x, int frames);

private:
    HarmonicFit fit_;
};

} // namespace duoscope
