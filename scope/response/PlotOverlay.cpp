#include "PlotOverlay.h"

#include <QChart>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace duoscope {

namespace {

const QColor kBarColor(0, 90, 200);
const QColor kMarkColor(90, 90, 90);
constexpr double kCap = 3; // half a bar's cap, in pixels

} // namespace

PlotOverlay::PlotOverlay(QChart* chart, QAbstractSeries* series)
    : QGraphicsItem(chart), chart_(chart), series_(series) {
    // Above the series, below the legend.
    setZValue(10);
}

void PlotOverlay::setBars(std::vector<Bar> bars) {
    bars_ = std::move(bars);
    update();
}

void PlotOverlay::setMarks(std::vector<Mark> marks) {
    marks_ = std::move(marks);
    update();
}

void PlotOverlay::relayout() {
    prepareGeometryChange();
    update();
}

QRectF PlotOverlay::boundingRect() const {
    return chart_->plotArea();
}

void PlotOverlay::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF area = chart_->plotArea();
    painter->save();
    painter->setClipRect(area);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(kBarColor, 1));
    for (const Bar& b : bars_) {
        if (!(b.u > 0) || !std::isfinite(b.y) || !std::isfinite(b.u))
            continue;
        const QPointF low = chart_->mapToPosition({b.x, b.y - b.u}, series_);
        const QPointF high = chart_->mapToPosition({b.x, b.y + b.u}, series_);
        // Shorter than its caps: nothing to show at this scale.
        if (low.y() - high.y() < 2 * kCap)
            continue;
        painter->drawLine(low, high);
        painter->drawLine(low - QPointF(kCap, 0), low + QPointF(kCap, 0));
        painter->drawLine(high - QPointF(kCap, 0), high + QPointF(kCap, 0));
    }
    painter->setFont(font_);
    const QFontMetricsF metrics(font_);
    // From the bottom up: at a result's frequency the curve stands near the
    // top of its chart, its -3 dB level or its peak.
    double labelBottom = area.bottom() - 2;
    for (const Mark& m : marks_) {
        const double x = chart_->mapToPosition({m.x, 0}, series_).x();
        if (x < area.left() || x > area.right())
            continue;
        painter->setPen(QPen(kMarkColor, 1, Qt::DashDotLine));
        painter->drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        if (m.label.isEmpty())
            continue;
        // Right of the line where there is room, else left of it; each
        // label a row above the one before, so that none covers another.
        const double width = metrics.horizontalAdvance(m.label);
        const double left = x + 3 + width <= area.right() ? x + 3 : x - 3 - width;
        const QRectF box(left, labelBottom - metrics.height(), width, metrics.height());
        painter->fillRect(box.adjusted(-1, 0, 1, 0), QColor(255, 255, 255, 210));
        painter->setPen(kMarkColor);
        painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter, m.label);
        labelBottom -= metrics.height();
    }
    painter->restore();
}

} // namespace duoscope
