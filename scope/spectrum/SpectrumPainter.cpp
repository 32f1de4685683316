/*
 * Draws the spectrum plot in two layers that can be painted apart: a frame with background, grid
 * and labels, and over it the traces, peak mark, cursor, legend and message. Both layers get their
 * plot rectangle from PlotArea with the painter's font, so they line up only if the area and the
 * font are the same for both. The axes turn values into positions from 0 to 1, which X and Y turn
 * into pixels, and TracePoints reduces the bins to about one point per pixel column.
 */
#include "SpectrumPainter.h"

#include "CzechText.h"
#include "SpectrumTables.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace duoscope {

const QColor kSpectrumLeft(255, 255, 0);
const QColor kSpectrumRight(0, 255, 255);

namespace {

const QColor kBackground(0, 0, 0);
const QColor kGrid(60, 60, 60);
const QColor kLabelledGrid(100, 100, 100);
const QColor kText(210, 210, 210);
const QColor kCursor(255, 255, 255);

QString UnitTitle(const LevelAxis& level) {
    return level.unit() == LevelAxis::Unit::Millivolts ? QStringLiteral("U [mV]")
                                                       : QStringLiteral("U [dBV]");
}

// Position 0 is the lower edge and 1 the upper. QRect::bottom() is top + height − 1, hence the +
// 1: with top 20 and height 100, position 0 gives 120, 0.5 gives 70 and 1 gives 20.
double Y(const QRect& plot, double position) {
    return plot.bottom() + 1 - position * (plot.height());
}

double X(const QRect& plot, double position) {
    return plot.left() + position * plot.width();
}

// The line of one trace, column by column of pixels: the bins that fall
// into a column become one point, their highest; a bin alone in its
// column, where the bins are wider than the columns, its own point at its
// place. The bins just outside the view bring the line in from the edges.
void TracePoints(const QRect& plot, const SpectrumPicture& p, const SpectrumTrace& t,
                 QPolygonF& out) {
    // Empties the polygon but keeps its storage for the next trace.
    out.resize(0);
    const FrequencyAxis& f = *p.frequency;
    const LevelAxis& l = *p.level;
    const auto y = [&](double rms) {
        const double pos = l.position(Millivolts(rms, t.factor));
        // Levels off the scale are held 1 % beyond the plot, 4 pixels at a height of 400, where
        // the clip hides them; held at 0 or 1 they would show as a line along the edge.
        return Y(plot, std::clamp(pos, -0.01, 1.01));
    };
    const auto point = [&](int k) {
        out.append(QPointF(X(plot, f.position(k * t.binHz)), y(t.levels[k])));
    };
    // Bin 0 lies at 0 Hz, which has no place on a logarithmic axis.
    const int lowest = f.scale() == FrequencyAxis::Scale::Logarithmic ? 1 : 0;
    const int last = t.bins - 1;
    // The bin at or just below the left edge: with an axis from 20 Hz and bins of 0.673 Hz, 29.7
    // rounds down to bin 29 at 19.5 Hz, which becomes the point outside the view.
    int k = std::max(lowest, static_cast<int>(std::floor(f.from() / t.binHz)));
    if (k > last)
        return;
    if (k * t.binHz < f.from())
        point(k++);
    const int width = plot.width();
    for (int column = 0; column < width && k <= last; ++column) {
        const double right = f.frequency(static_cast<double>(column + 1) / width);
        // The bins below the column's right edge.
        const int through = std::min(last, static_cast<int>(std::ceil(right / t.binHz)) - 1);
        // No bin falls into this column; the line from the previous point to the next crosses it.
        if (through < k)
            continue;
        if (through == k) {
            point(k++);
            continue;
        }
        double highest = t.levels[k];
        for (int j = k + 1; j <= through; ++j)
            highest = std::max(highest, t.levels[j]);
        out.append(QPointF(plot.left() + column + 0.5, y(highest)));
        k = through + 1;
    }
    // The first bin past the right edge, if there is one, leads the line out of the view.
    if (k <= last)
        point(k);
}

void DrawTicks(QPainter& painter, const QRect& plot, const SpectrumPicture& p) {
    const QFontMetrics m = painter.fontMetrics();
    // The wish for ticks follows the font, one per 8 text heights: a plot 800 wide with text 16
    // high asks for 6, and a narrow one for at least 2.
    const AxisTicks ft = p.frequency->ticks(std::max(2, plot.width() / (8 * m.height())));
    for (int i = 0; i < ft.count; ++i) {
        const AxisTicks::Tick& t = ft.ticks[static_cast<std::size_t>(i)];
        const double x = X(plot, p.frequency->position(t.value));
        painter.setPen(t.labelled ? kLabelledGrid : kGrid);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        if (!t.labelled)
            continue;
        painter.setPen(kText);
        const QString text = AxisLabel(t.value, ft.decimals);
        const int w = m.horizontalAdvance(text);
        painter.drawText(QPointF(x - w / 2.0, plot.bottom() + m.ascent() + m.height() / 4.0), text);
    }
    const AxisTicks lt = p.level->ticks(std::max(2, plot.height() / (3 * m.height())));
    for (int i = 0; i < lt.count; ++i) {
        const AxisTicks::Tick& t = lt.ticks[static_cast<std::size_t>(i)];
        // Tick values are in the axis's own unit, while LevelAxis::position is given millivolts
        // elsewhere, so the place is worked out from the ends: from −120 to 0, a tick at −30 lies
        // at 90 / 120 = 0.75.
        const double y =
            Y(plot, (t.value - p.level->bottom()) / (p.level->top() - p.level->bottom()));
        painter.setPen(t.labelled ? kLabelledGrid : kGrid);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        if (!t.labelled)
            continue;
        painter.setPen(kText);
        const QString text = AxisLabel(t.value, lt.decimals);
        painter.drawText(QPointF(plot.left() - m.horizontalAdvance(text) - m.height() / 3.0,
                                 y + m.ascent() / 2.0 - 1),
                         text);
    }
    painter.setPen(kText);
    painter.drawText(QPointF(plot.left() - m.horizontalAdvance(UnitTitle(*p.level)) / 2.0,
                             plot.top() - m.descent() - m.height() / 4.0),
                     UnitTitle(*p.level));
    const QString f = QStringLiteral("f [Hz]");
    painter.drawText(QPointF(plot.right() - m.horizontalAdvance(f),
                             plot.bottom() + m.ascent() + m.height() * 1.3),
                     f);
}

} // namespace

QString AxisLabel(double value, int decimals) {
    return QString::fromStdString(CzechGrouped(value, decimals));
}

QRect PlotArea(const QRect& area, const QFontMetrics& m) {
    // The widest labels, "−130,0" and "20 000", from their characters'
    // advances, as often as the views update.
    const int digit = m.horizontalAdvance(QLatin1Char('0'));
    const int left = m.horizontalAdvance(QChar(0x2212)) + 4 * digit +
                     m.horizontalAdvance(QLatin1Char(',')) + m.height();
    const int top = m.height() * 3 / 2;
    // Room for two rows of text, the tick labels and below them the axis title.
    const int bottom = m.height() * 3;
    // Labels are centred on their ticks, so half of the widest one can reach past the right edge.
    const int right = (5 * digit + m.horizontalAdvance(QLatin1Char(' '))) / 2 + m.height() / 2;
    return area.adjusted(left, top, -right, -bottom);
}

void PaintSpectrumFrame(QPainter& painter, const QRect& area, const SpectrumPicture& p) {
    painter.save();
    painter.fillRect(area, kBackground);
    const QRect plot = PlotArea(area, painter.fontMetrics());
    // In less than 10 pixels either way only the background is drawn; PaintSpectrumLines has the
    // same limit.
    if (plot.width() >= 10 && plot.height() >= 10) {
        DrawTicks(painter, plot, p);
        painter.setPen(kLabelledGrid);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(plot);
    }
    painter.restore();
}

void PaintSpectrumLines(QPainter& painter, const QRect& area, const SpectrumPicture& p,
                        QPolygonF& scratch) {
    const QRect plot = PlotArea(area, painter.fontMetrics());
    if (plot.width() < 10 || plot.height() < 10)
        return;
    painter.save();
    // Starts one pixel further right, so that the traces leave the frame's left line visible.
    painter.setClipRect(plot.adjusted(1, 0, 0, 0));
    for (int i = 0; i < p.traceCount; ++i) {
        const SpectrumTrace& t = p.traces[static_cast<std::size_t>(i)];
        if (t.levels == nullptr || t.bins <= 0)
            continue;
        TracePoints(plot, p, t, scratch);
        painter.setPen(QPen(t.color, 1.0));
        painter.drawPolyline(scratch);
    }
    // NAN means that no peak is set. The mark is a triangle standing on its tip just above the
    // level: with text 15 high it is 10 wide and 8.5 high.
    if (std::isfinite(p.peakHz) && std::isfinite(p.peakMv)) {
        const double x = X(plot, p.frequency->position(p.peakHz));
        const double y = Y(plot, std::clamp(p.level->position(p.peakMv), 0.0, 1.0));
        const double s = painter.fontMetrics().height() / 3.0;
        const QPointF mark[3] = {{x, y - 1}, {x - s, y - 1 - 1.7 * s}, {x + s, y - 1 - 1.7 * s}};
        painter.setPen(Qt::NoPen);
        painter.setBrush(kCursor);
        painter.drawPolygon(mark, 3);
    }
    if (std::isfinite(p.cursorHz)) {
        const double x = X(plot, p.frequency->position(p.cursorHz));
        painter.setPen(QPen(kCursor, 1.0, Qt::DashLine));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    painter.setClipping(false);
    // The legend: each named line's name in its colour, at the top right.
    const QFontMetrics m = painter.fontMetrics();
    double right = plot.right() - m.height() / 2.0;
    // Goes from the last trace to the first while moving left, so the names read in the order of
    // the traces, L before R.
    for (int i = p.traceCount; i-- > 0;) {
        const SpectrumTrace& t = p.traces[static_cast<std::size_t>(i)];
        if (t.name.isEmpty())
            continue;
        right -= m.horizontalAdvance(t.name);
        painter.setPen(t.color);
        painter.drawText(QPointF(right, plot.top() + m.ascent() + m.height() / 3.0), t.name);
        right -= m.height() / 2.0;
    }
    if (!p.message.isEmpty()) {
        painter.setPen(kText);
        painter.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap, p.message);
    }
    painter.restore();
}

void PaintSpectrum(QPainter& painter, const QRect& area, const SpectrumPicture& p,
                   QPolygonF& scratch) {
    // The frame must come first, as it fills the whole area with the background.
    PaintSpectrumFrame(painter, area, p);
    PaintSpectrumLines(painter, area, p, scratch);
}

} // namespace duoscope
