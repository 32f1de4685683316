#pragma once

#include "XyAnalysis.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

class QFont;
class QPainter;

namespace duoscope {

// What the figure shows: the axes in millivolts, which channel runs
// across, the trace (oldest point first), and the ellipse that the
// measured amplitudes and phase predict.
struct XyView {
    Across across = Across::Right;
    double xRange = 100.0; // mV from the middle to either edge
    double yRange = 100.0;
    const QPointF* trace = nullptr; // mV
    int traceCount = 0;
    bool ellipse = false;
    QPointF ellipseCentre;    // mV
    double ellipseX = 0.0;    // peak across, mV
    double ellipseY = 0.0;    // peak up, mV
    double ellipseLead = 0.0; // radians by which the upward channel leads
};

// The figure's colours: the scope's black screen and grey grid, each axis
// labelled in its channel's colour.
inline const QColor kXyBackground(0, 0, 0);
inline const QColor kXyGrid(75, 75, 75);
inline const QColor kXyAxis(150, 150, 150);
inline const QColor kXyTrace(96, 255, 96);
inline const QColor kXyEllipse(255, 64, 255);
inline const QColor kXyLeftColour(255, 255, 0);
inline const QColor kXyRightColour(0, 255, 255);

// The trace fades in this many steps from its oldest point to its newest,
// each step at its own opacity; the ellipse is drawn through this many
// points.
inline constexpr int kXyFadeSteps = 16;
inline constexpr int kXyEllipsePoints = 181;
double XyFadeAlpha(int step);

// The predicted ellipse's point at `angle` (radians), in millivolts.
QPointF XyEllipsePoint(const XyView& view, double angle);

// Where the figure's square plot lies in `area`: room left for the labels
// of the vertical axis on the left and of the horizontal one below.
QRectF XyPlotRect(const QRectF& area, const QFont& font);

// The plot's point for `mv` (x across, y up) in the plot `rect`.
QPointF XyToPlot(const XyView& view, const QRectF& rect, QPointF mv);

// Black background, the grid with millivolts on both axes and the axes'
// names; then the trace, fading from its oldest point to its newest; then
// the predicted ellipse, dashed.
void PaintXyGrid(QPainter& painter, const QRectF& area, const XyView& view, const QFont& font);
void PaintXyTrace(QPainter& painter, const QRectF& area, const XyView& view, const QFont& font);

// The axis's name: "UR [mV]" for the right channel.
QString XyAxisTitle(bool right);

} // namespace duoscope
