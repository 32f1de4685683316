/*
 * Turns an XyView into pixels: millivolts are mapped onto a square plot, with the grid and labels
 * painted by one function and the trace and ellipse by another. Both painting functions work out
 * the plot from `area` and `font` through XyPlotRect, so a caller must give them the same two or
 * the trace will not lie on its grid. The grid goes first, because it fills the whole area with
 * the background. Each function saves and restores the painter around its changes.
 */
#include "XyPainter.h"

#include "CzechText.h"
#include "XyScale.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace duoscope {

namespace {

constexpr double kGap = 4.0;

// Steps below 1 mV need a decimal to keep neighbouring labels apart; larger ones are written
// whole.
QString Number(double mv, double step) {
    return QString::fromStdString(CzechDecimal(mv, step < 1.0 ? 1 : 0));
}

// The widest label an axis of the series can carry.
double LabelWidth(const QFontMetricsF& metrics) {
    return metrics.horizontalAdvance(QString::fromUtf8("\u221250000"));
}

QColor AxisColour(bool right) {
    return right ? kXyRightColour : kXyLeftColour;
}

} // namespace

// Opacity rises evenly and the newest step is fully opaque: step 0 gives 0.15 + 0.85 / 16, about
// 0.20, and step 15 gives 1. Steps outside the range count as the nearest end.
double XyFadeAlpha(int step) {
    return 0.15 + 0.85 * (std::clamp(step, 0, kXyFadeSteps - 1) + 1) / kXyFadeSteps;
}

// A lead of 0 makes both cosines equal, and the ellipse collapses into a straight line; a lead of
// π/2 with equal peaks makes a circle.
QPointF XyEllipsePoint(const XyView& view, double angle) {
    return view.ellipseCentre + QPointF(view.ellipseX * std::cos(angle),
                                        view.ellipseY * std::cos(angle + view.ellipseLead));
}

QString XyAxisTitle(bool right) {
    return right ? QStringLiteral("UR [mV]") : QStringLiteral("UL [mV]");
}

QRectF XyPlotRect(const QRectF& area, const QFont& font) {
    const QFontMetricsF metrics(font);
    const double line = metrics.height();
    // From the left edge: the turned axis name, a gap, the widest label, a gap. On the right, half
    // a label is kept free, since the last label across is centred on the plot's edge; the half
    // line at the top does the same for the uppermost label.
    const double left = line + kGap + LabelWidth(metrics) + kGap;
    const double bottom = line + kGap + line + kGap;
    const double top = line / 2 + kGap;
    const double right = LabelWidth(metrics) / 2 + kGap;
    const double width = area.width() - left - right;
    const double height = area.height() - top - bottom;
    // At least 1 pixel, so that an area too small for its labels still gives a plot of positive
    // size.
    const double side = std::max(1.0, std::min(width, height));
    // The square in the middle of the room it has.
    return {area.left() + left + (width - side) / 2, area.top() + top + (height - side) / 2, side,
            side};
}

// Zero lies in the middle and the range at the edge: with xRange 100 and a plot 400 wide, 50 mV
// falls 100 pixels right of the centre. The minus turns millivolts that grow upwards into pixels
// that grow downwards.
QPointF XyToPlot(const XyView& view, const QRectF& rect, QPointF mv) {
    return {rect.center().x() + mv.x() / view.xRange * rect.width() / 2,
            rect.center().y() - mv.y() / view.yRange * rect.height() / 2};
}

void PaintXyGrid(QPainter& painter, const QRectF& area, const XyView& view, const QFont& font) {
    painter.save();
    // The lines lie along the pixels: crisp, unblended.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(area, kXyBackground);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const QRectF plot = XyPlotRect(area, font);
    const bool rightAcross = view.across == Across::Right;

    QPen grid(kXyGrid);
    const auto lines = [&](double range, bool across) {
        const double step = GridStep(range);
        // The small addition saves the outermost line when the division falls just short: 0.3 /
        // 0.1 gives 2.9999999999999996, which would be floored to 2 rather than 3.
        const int steps = static_cast<int>(std::floor(range / step + 1e-9));
        // Labels no closer than their width allows.
        const double pixels = step / range * plot.width() / 2;
        // Labels stacked on the vertical axis do not compete for width, so only the axis across
        // may skip every other one. Zero is even and keeps its label either way.
        const int every = pixels >= LabelWidth(metrics) + kGap || !across ? 1 : 2;
        for (int k = -steps; k <= steps; ++k) {
            const double mv = k * step;
            const QPointF at = XyToPlot(view, plot, across ? QPointF(mv, 0) : QPointF(0, mv));
            painter.setPen(k == 0 ? QPen(kXyAxis) : grid);
            // On whole pixels, crisp.
            if (across) {
                const double x = std::round(at.x());
                painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
            } else {
                const double y = std::round(at.y());
                painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
            }
            if (k % every != 0)
                continue;
            const QString text = Number(mv, step);
            // True when this axis carries the right channel: either the axis across with right
            // across, or the upright one with left across.
            painter.setPen(AxisColour(across == rightAcross));
            if (across) {
                const QRectF box(at.x() - LabelWidth(metrics) / 2, plot.bottom() + kGap,
                                 LabelWidth(metrics), metrics.height());
                painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, text);
            } else {
                const QRectF box(plot.left() - kGap - LabelWidth(metrics),
                                 at.y() - metrics.height() / 2, LabelWidth(metrics),
                                 metrics.height());
                painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
            }
        }
    };
    lines(view.xRange, true);
    lines(view.yRange, false);
    painter.setPen(kXyGrid);
    // Drawn after the grid lines, so the frame covers their ends.
    painter.drawRect(plot);

    // The axes' names: across below its labels, up turned along its axis.
    painter.setPen(AxisColour(rightAcross));
    painter.drawText(QRectF(plot.left(), plot.bottom() + kGap + metrics.height() + kGap,
                            plot.width(), metrics.height()),
                     Qt::AlignHCenter | Qt::AlignTop, XyAxisTitle(rightAcross));
    painter.setPen(AxisColour(!rightAcross));
    // After the turn by -90 degrees, x runs up the screen, so the text box is as wide as the plot
    // is high and is centred on the new origin.
    painter.translate(area.left() + kGap / 2, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), metrics.height()),
                     Qt::AlignHCenter | Qt::AlignTop, XyAxisTitle(!rightAcross));
    painter.restore();
}

void PaintXyTrace(QPainter& painter, const QRectF& area, const XyView& view, const QFont& font) {
    const QRectF plot = XyPlotRect(area, font);
    painter.save();
    painter.setClipRect(plot);
    painter.setRenderHint(QPainter::Antialiasing);
    // Millivolts straight onto the plot: the points are drawn as they are.
    painter.translate(plot.center());
    // The negative factor points positive millivolts upwards, as XyToPlot does for the grid and
    // the ellipse.
    painter.scale(plot.width() / 2 / view.xRange, -plot.height() / 2 / view.yRange);

    if (view.trace != nullptr && view.traceCount > 1) {
        // Cosmetic: in the device's pixels, as many of them as the scale.
        const double width = 1.5 * painter.device()->devicePixelRatioF();
        const int n = view.traceCount;
        for (int step = 0; step < kXyFadeSteps; ++step) {
            // Neighbouring stretches share their end point, so the line has no gaps. With 5 points
            // only steps 3, 7, 11 and 15 get a segment, and the others are skipped. The product is
            // taken in 64 bits so that a long trace cannot overflow it.
            const int from = static_cast<int>(static_cast<long long>(n - 1) * step / kXyFadeSteps);
            const int to =
                static_cast<int>(static_cast<long long>(n - 1) * (step + 1) / kXyFadeSteps);
            if (to <= from)
                continue;
            QColor colour = kXyTrace;
            colour.setAlphaF(XyFadeAlpha(step));
            QPen pen(colour, width);
            // Without this the millivolt scale above would stretch the pen too, and by different
            // amounts along the two axes.
            pen.setCosmetic(true);
            painter.setPen(pen);
            painter.drawPolyline(view.trace + from, to - from + 1);
        }
    }
    painter.restore();
    if (!view.ellipse)
        return;
    // In the plot's own pixels, so that its dashes are the pen's.
    std::array<QPointF, kXyEllipsePoints> points;
    // 181 points are 180 intervals of 2 degrees; the last angle is the first one again, which
    // closes the curve.
    for (int i = 0; i < kXyEllipsePoints; ++i)
        points[static_cast<std::size_t>(i)] =
            XyToPlot(view, plot, XyEllipsePoint(view, 2 * M_PI * i / (kXyEllipsePoints - 1)));
    painter.save();
    painter.setClipRect(plot);
    painter.setRenderHint(QPainter::Antialiasing);
    // Gaps as long as the dashes: the trace shows between them.
    QPen pen(kXyEllipse, 2.0, Qt::CustomDashLine);
    // Dash lengths count in pen widths: 4 at a width of 2 makes 8 pixels. The flat cap keeps them
    // so, since Qt's default square cap would lengthen each dash into its gaps.
    pen.setDashPattern({4.0, 4.0});
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawPolyline(points.data(), kXyEllipsePoints);
    painter.restore();
}

} // namespace duoscope
