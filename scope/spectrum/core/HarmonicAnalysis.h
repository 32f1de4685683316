#pragma once

#include "Fundamental.h"
#include "HarmonicFit.h"

#include <array>
#include <cstdint>

namespace duoscope {

// One harmonic of the table. Levels in RMS sample counts; the share and
// the phase are NaN where they cannot be told (no fundamental, or a phase
// whose noise exceeds a degree).
struct HarmonicRow {
    int n = 0;
    double hz = 0.0;
    double rms = 0.0;
    double share = 0.0; // U_n / U_1
    // φn − n·φ1 in degrees, in (−180°, 180°], the phases those of sines:
    // a tone A1·sin(ωt) + A2·sin(2ωt + 90°) reads 90° for n = 2.
    double phaseDeg = 0.0;
};

struct HarmonicTable {
    static constexpr int kMaxRows = 30;
    bool measured = false; // else no fundamental was found
    double f1 = 0.0;
    int count = 0; // rows with n·f1 below 20 kHz
    std::array<HarmonicRow, kMaxRows> rows{};
    // √(Σ n≥2 Un²) / U1 and √(all but the fundamental) / U1, as ratios;
    // NaN without a fundamental.
    double thd = 0.0;
    double thdPlusNoise = 0.0;
    int frames = 0; // fitted
};

// The table of a channel's stretch: the fundamental as the frequency
// readout finds it on the stretch's last 8192 frames, refined by the fit
// of all harmonics over the stretch (HarmonicFit), and each harmonic's
// level, share and phase.
class HarmonicAnalysis {
public:
    static constexpr double kTopHz = 20000.0;

    // `x`: `frames` samples in counts, continuous.
    HarmonicTable analyse(const double* x, int frames);

private:
    FundamentalMeter meter_;
    std::array<std::int32_t, FundamentalMeter::kMaxFrames> seed_{};
    HarmonicFit fit_;
};

} // namespace duoscope
