#pragma once

#include "FourHarmonicCurves.h"
#include "FourHarmonicState.h"

class Canvas;

namespace ovtone4 {

// Clears the client area and draws the axis, the four harmonics and their
// sum (white, two pixels wide, on top). Every curve starts at the axis start.
void DrawFourHarmonics(Canvas& canvas, const CurveScales& scales, const FourHarmonicState& state);

} // namespace ovtone4
