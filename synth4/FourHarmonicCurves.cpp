/*
 * Turns the amplitudes and phase codes into pixel positions, with scales that have to be computed
 * again whenever the client area changes size.
 */
#include "FourHarmonicCurves.h"

#include "FourHarmonicSynthesis.h"
#include "Rounding.h"

#include <cmath>

namespace ovtone4 {

CurveScales ScalesFor(int clientWidth, int clientHeight) {
    CurveScales s;
    s.clientWidth = clientWidth;
    s.clientHeight = clientHeight;
    // 240 is the left start 235 plus the right margin 5, and 0.005 is one of 200 steps: a width of
    // 1040 gives 4 pixels a step, and point 200 lands on x = 1035.
    s.CurveXStep = (clientWidth - 240) * 0.005;
    s.CurveYUnit = clientHeight / 280.0;
    return s;
}

CurvePoint CurvePointAt(const CurveScales& scales, const FourHarmonicState& state, int p) {
    const double m = scales.axisY();
    const double unit = scales.CurveYUnit;
    // Harmonic k makes k cycles over the 200 steps, shifted like in the sound.
    const double h1 = (unit * state.Amplitude1) * std::sin(2 * p * kPi * 0.005);
    // One phase code unit adds pi / 200, so code 100 shifts the curve by a quarter cycle.
    const double h2 =
        std::sin((4 * p + state.PhaseCode2) * kPi * 0.005) * (unit * state.Amplitude2);
    const double h3 =
        std::sin((6 * p + state.PhaseCode3) * kPi * 0.005) * (unit * state.Amplitude3);
    const double h4 =
        std::sin((8 * p + state.PhaseCode4) * kPi * 0.005) * (unit * state.Amplitude4);
    CurvePoint point;
    point.x = RoundHalfEven(scales.CurveXStep * p + kCurveLeft);
    point.harmonicY = {RoundHalfEven(m - h1), RoundHalfEven(m - h2), RoundHalfEven(m - h3),
                       RoundHalfEven(m - h4)};
    point.sumY = RoundHalfEven((m - ((h1 + h2) + h3)) - h4);
    return point;
}

} // namespace ovtone4
