/*
 * Draws the waveform picture from back to front: it clears the canvas, computes the curves for the
 * current size, then draws the sum, the axis and, in display mode 1, the harmonics over them.
 * Colours are looked up once in the constructor, so a later palette change does not reach an
 * existing plot.
 */
#include "HarmonicPlot.h"

#include "Canvas.h"
#include "ColorValues.h"

namespace ovtone30 {

HarmonicPlot::HarmonicPlot(const QPalette& system) {
    for (int h = 1; h <= static_cast<int>(kHarmonicCount); ++h)
        colors_[static_cast<std::size_t>(h - 1)] = ColorValue(CurveColor(h), system);
}

void HarmonicPlot::DrawHarmonics(Canvas& canvas, const SynthState& state) {
    canvas.clear();
    curves_.Compute(canvas.clientWidth(), canvas.clientHeight(), state.HarmonicAmplitudes);
    const int m = curves_.AxisRow();
    constexpr int left = HarmonicCurves::kLeft;

    canvas.setPenColor(qRgb(255, 255, 255));
    canvas.setPenWidth(2);
    canvas.moveTo(curves_.X(0), curves_.SumY(0));
    for (int p = 1; p < HarmonicCurves::kPoints; ++p)
        canvas.lineTo(curves_.X(p), curves_.SumY(p));

    // The pen stays white from the sum, and this width also serves the harmonics.
    canvas.setPenWidth(1);
    canvas.moveTo(left, m);
    canvas.lineTo(curves_.Right(), m);

    if (state.DisplayMode != 1)
        return;
    // In order, so a later harmonic covers an earlier one; harmonic 1 is
    // drawn even when silent, on the axis.
    for (int h = 1; h <= static_cast<int>(kHarmonicCount); ++h) {
        if (h > 1 && state.HarmonicAmplitudes[static_cast<std::size_t>(h - 1)] == 0)
            continue;
        canvas.setPenColor(colors_[static_cast<std::size_t>(h - 1)]);
        // Sines start at zero, so point 0 lies on the axis and the loop can begin at 1.
        canvas.moveTo(left, m);
        for (int p = 1; p < HarmonicCurves::kPoints; ++p)
            canvas.lineTo(curves_.X(p), curves_.Y(h, p));
    }
}

} // namespace ovtone30
