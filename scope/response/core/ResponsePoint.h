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
// gain and phase are NaN.
struct ResponsePoint {
    std::int32_t hz = 0;
    double leftMv = 0;
    double rightMv = 0;
    double gainDb = 0;
    double phaseDeg = 0;
};

// Averages the stretches of one point. Stretches from separate bursts do
// not join in time, so each is first turned so that its reference has
// phase zero; then the measured channel's phasors add coherently and its
// noise averages out instead of adding to its level.
class PointAverage {
public:
    explicit PointAverage(Reference reference) : reference_(reference) {}

    void add(const StereoPhasors& stretch);
    double periods() const { return periods_; }
    int frames() const { return frames_; }
    ResponsePoint result(std::int32_t hz, const Calibration& calibration) const;

private:
    Reference reference_;
    std::complex<double> measured_; // frame-weighted, turned to the reference
    double referencePeak_ = 0;      // frame-weighted
    double periods_ = 0;
    int frames_ = 0;
};

// (-180°, 180°].
double WrapDegrees(double degrees);

// Each phase moved by whole turns to lie within 180° of the one before it,
// as a curve along the run is drawn.
std::vector<double> UnwrapDegrees(std::span<const double> degrees);

} // namespace duoscope
