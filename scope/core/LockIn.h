#pragma once

#include <complex>
#include <cstdint>
#include <span>

namespace duoscope {

// Both channels of a stretch of input at one frequency: each channel is
// fitted as Re(phasor · e^(j2πfn/F)) + offset by least squares, so that the
// phasor's magnitude is the sine's peak in counts and its angle the phase at
// the stretch's first frame. Channel order as the input delivers frames:
// first sample right, second left.
struct StereoPhasors {
    std::complex<double> right;
    std::complex<double> left;
    int frames = 0;      // frames the fit used
    double periods = 0.; // whole periods of f in them, or the fraction of one
    // What the fit leaves of each channel, RMS in counts: noise, hum and
    // harmonics, and whatever did not settle.
    double rightResidual = 0;
    double leftResidual = 0;
    // Frames among them at full scale (-32768 or 32767): a converter that
    // clipped.
    int rightFullScale = 0;
    int leftFullScale = 0;
};

// A lock-in at exactly `hz`: the fit runs over the most whole periods of
// the frequency that the stretch holds (all of it when it holds less than
// one), so a steady sine's harmonics and offset fall out of it. Solving
// the small normal equations instead of only correlating keeps a period
// count that the sample grid cannot make exact from leaking the sine's
// mirror image into the result.
StereoPhasors LockIn(std::span<const std::int16_t> interleaved, double hz, double sampleRate);

} // namespace duoscope
