#pragma once

#include "HarmonicCurves.h"
#include "SynthState.h"

#include <QPalette>
#include <QRgb>

#include <array>

class Canvas;

namespace ovtone30 {

// The picture right of the slider panel: the sum as a thick white curve on
// a white axis and, in display mode 1, every sounding harmonic in its colour.
// Keeps its point arrays, so a redraw allocates nothing.
class HarmonicPlot {
public:
    explicit HarmonicPlot(const QPalette& system);

    // Wipes the canvas and draws the whole picture for the canvas's size.
    void DrawHarmonics(Canvas& canvas, const SynthState& state);

private:
    HarmonicCurves curves_;
    std::array<QRgb, kHarmonicCount> colors_{};
};

} // namespace ovtone30
