/*
 * Computes the points once, then walks the same array for each harmonic and for the sum.
 */
#include "FourHarmonicDrawing.h"

#include "Canvas.h"
#include "FourHarmonicControls.h"

#include <array>

namespace ovtone4 {

void DrawFourHarmonics(Canvas& canvas, const CurveScales& scales, const FourHarmonicState& state) {
    // One more than the steps, because both ends are drawn.
    std::array<CurvePoint, kCurveSteps + 1> points;
    for (int p = 0; p <= kCurveSteps; ++p)
        points[static_cast<std::size_t>(p)] = CurvePointAt(scales, state, p);

    const int m = scales.axisY();
    canvas.clear();
    canvas.setPenColor(kWhite);
    canvas.setPenWidth(1);
    canvas.moveTo(kCurveLeft, m);
    canvas.lineTo(scales.clientWidth - kCurveRightMargin, m);
    for (std::size_t k = 0; k < 4; ++k) {
        // Without this move the curve would be joined to the end of the line before it. Point 0
        // also has x = 235, so a phase-shifted curve begins with a vertical line from the axis.
        canvas.moveTo(kCurveLeft, m);
        for (const CurvePoint& point : points) {
            canvas.setPenColor(kHarmonicColors[k]);
            canvas.setPenWidth(1);
            canvas.lineTo(point.x, point.harmonicY[k]);
        }
    }
    canvas.moveTo(kCurveLeft, m);
    for (const CurvePoint& point : points) {
        canvas.setPenColor(kWhite);
        canvas.setPenWidth(2);
        canvas.lineTo(point.x, point.sumY);
    }
}

} // namespace ovtone4
