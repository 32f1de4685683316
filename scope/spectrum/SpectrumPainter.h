#pragma once

#include "FrequencyAxis.h"
#include "LevelAxis.h"

#include <QColor>
#include <QPolygonF>
#include <QRect>
#include <QString>

#include <array>

class QPainter;

namespace duoscope {

// One line of the plot: RMS counts per bin, shown in mV with `factor`.
struct SpectrumTrace {
    const double* levels = nullptr;
    int bins = 0;
    double binHz = 0.0;
    double factor = 0.0;
    QColor color;
    // In the legend; nothing for the held peaks.
    QString name = {};
};

// What the plot shows: its axes, up to four lines (each channel's spectrum
// and its held peaks), the cursor, the highest peak's mark, and a message
// in place of the lines while there are none.
struct SpectrumPicture {
    const FrequencyAxis* frequency = nullptr;
    const LevelAxis* level = nullptr;
    std::array<SpectrumTrace, 4> traces{};
    int traceCount = 0;
    double cursorHz = NAN;
    double peakHz = NAN;
    double peakMv = NAN;
    QString message;
};

// The plot's colours: a black screen, as the scope's; L yellow and R aqua.
extern const QColor kSpectrumLeft;
extern const QColor kSpectrumRight;

// Where the lines go within `area`: what the labels leave.
QRect PlotArea(const QRect& area, const QFontMetrics& metrics);

// Draws the plot into `area`: its frame (the background, the grid and the
// labels, which change only with the axes) and its lines. A line takes a
// point per pixel column (the highest of its bins there), or a point per
// bin where the bins are wider than a column; `scratch` keeps the points'
// storage from one drawing to the next.
void PaintSpectrum(QPainter& painter, const QRect& area, const SpectrumPicture& picture,
                   QPolygonF& scratch);
void PaintSpectrumFrame(QPainter& painter, const QRect& area, const SpectrumPicture& picture);
void PaintSpectrumLines(QPainter& painter, const QRect& area, const SpectrumPicture& picture,
                        QPolygonF& scratch);

// An axis label: "20", "1000", "13 200", "440,5", "−120".
QString AxisLabel(double value, int decimals);

} // namespace duoscope
