#pragma once

#include "Calibration.h"
#include "LockIn.h"

#include <complex>
#include <cstdint>
#include <span>
#include <vector>

namespace duoscope {

// The channel the other is compared with: the generator's own signal.
enum class Reference { Right, Left };

// One frequency of a run. Levels are RMS millivolts as the readouts show
// them; gain is 20·log10(U_measured / U_reference); phase is the measured
// channel's lead over the reference, in (-180°, 180°]. Without a signal the
// gain and phase are NaN. The uncertainties are standard uncertainties:
// from what the fit left of each channel and from the settling check.
struct ResponsePoint {
    double hz = 0; // whole hertz on the plan, fractions of one where added
    double leftMv = 0;
    double rightMv = 0;
    double gainDb = 0;
    double phaseDeg = 0;
    double gainUncertaintyDb = 0;
    double phaseUncertaintyDeg = 0;
    bool added = false;      // measured after the plan, near a result
    bool overloaded = false; // an input reached full scale
    bool unsettled = false;  // still changing when the time for it ran out
    bool repeated = false;   // measured again at a lower amplitude
    // The overloaded input's peak as its clipped share tells it, in counts.
    double overloadPeakCounts = 0;
};

// Averages the stretches of one point. Stretches from separate bursts do
// not join in time, so each is first turned so that its reference has
// phase zero; then the measured channel's phasors add coherently and its
// noise averages out instead of adding to its level.
class PointAverage {
public:
    explicit PointAverage(Reference reference) : reference_(reference) {}

    void add(const StereoPhasors& stretch);
    // Both averages' stretches together.
    void merge(const PointAverage& other);
    double periods() const { return periods_; }
    int frames() const { return frames_; }
    // RMS in counts of what the fits left of the measured channel.
    double measuredResidual() const;
    ResponsePoint result(double hz, const Calibration& calibration) const;

private:
    Reference reference_;
    std::complex<double> measured_; // frame-weighted, turned to the reference
    double referencePeak_ = 0;      // frame-weighted
    // Σ frames × residual² of each channel: the averages' variance.
    double measuredNoise_ = 0;
    double referenceNoise_ = 0;
    int measuredFull_ = 0; // frames at full scale
    int referenceFull_ = 0;
    double periods_ = 0;
    int frames_ = 0;
};

// (-180°, 180°].
double WrapDegrees(double degrees);

// Each phase moved by whole turns to lie within 180° of the one before it,
// as a curve along the run is drawn.
std::vector<double> UnwrapDegrees(std::span<const double> degrees);

} // namespace duoscope
