#pragma once

#include "FourHarmonicState.h"

#include <array>

namespace ovtone4 {

// Curves start at x = 235, right of the control panel, and end 5 pixels
// before the right edge.
constexpr int kCurveLeft = 235;
constexpr int kCurveRightMargin = 5;
constexpr int kCurveSteps = 200;

// Scales of the picture for a client area. CurveYUnit makes the largest
// possible sum, 140 %, reach exactly half the height.
struct CurveScales {
    int clientWidth = 0;
    int clientHeight = 0;
    double CurveXStep = 0; // pixels between neighbouring points
    double CurveYUnit = 0; // pixels per percent of amplitude

    int axisY() const { return clientHeight / 2; }
};

CurveScales ScalesFor(int clientWidth, int clientHeight);

// Point p (0 to 200) of every curve: the harmonics 1 to 4 and their sum.
struct CurvePoint {
    int x;
    std::array<int, 4> harmonicY;
    int sumY;
};

CurvePoint CurvePointAt(const CurveScales& scales, const FourHarmonicState& state, int p);

} // namespace ovtone4
