#include "XyFigure.h"

#include "Fonts.h"

#include <QEvent>
#include <QPainter>

namespace duoscope {

XyFigure::XyFigure(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("XyFigure"));
    setAccessibleName(QStringLiteral("Lissajousův obrazec"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Outlines: the labels' minus signs and the turned axis name.
    setFont(Fonts::Outline(13, false));
}

bool XyFigure::sameAxes(const XyView& a, const XyView& b) const {
    return a.across == b.across && a.xRange == b.xRange && a.yRange == b.yRange;
}

void XyFigure::setView(const XyView& view) {
    gridStale_ = gridStale_ || !sameAxes(view, view_);
    view_ = view;
}

void XyFigure::makeImages() {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize().expandedTo(QSize(1, 1));
    if (frame_.size() != pixels) {
        frame_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        grid_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        frame_.setDevicePixelRatio(ratio);
        grid_.setDevicePixelRatio(ratio);
        gridStale_ = true;
    }
    if (gridStale_) {
        QPainter painter(&grid_);
        PaintXyGrid(painter, QRectF(QPointF(0, 0), QSizeF(size())), view_, font());
        gridStale_ = false;
    }
}

void XyFigure::drawFrame() {
    if (!isVisible())
        return;
    makeImages();
    QPainter painter(&frame_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), grid_);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    PaintXyTrace(painter, QRectF(QPointF(0, 0), QSizeF(size())), view_, font());
    painter.end();
    ++frames_;
    update();
}

void XyFigure::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (frame_.isNull() || frame_.size() != (QSizeF(size()) * devicePixelRatioF()).toSize()) {
        painter.fillRect(rect(), kXyBackground);
        return;
    }
    painter.drawImage(QPointF(0, 0), frame_);
}

void XyFigure::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    gridStale_ = true;
}

void XyFigure::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        gridStale_ = true;
}

} // namespace duoscope
