/*
 * Draws the XY trace and its dashed ellipse into an image that the widget then shows. setView only
 * stores the view; drawFrame brings the images up to date, composes the frame and asks for a
 * repaint, and paintEvent copies the result. The grid is kept in an image of its own and painted
 * again only when gridStale_ says so, since a frame can start as a plain copy of it.
 */
#include "XyFigure.h"

#include "Fonts.h"
#include "TraceRaster.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace duoscope {

XyFigure::XyFigure(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("XyFigure"));
    setAccessibleName(QStringLiteral("Lissajousův obrazec"));
    // Qt no longer clears the background, so paintEvent has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Outlines: the labels' minus signs and the turned axis name.
    setFont(Fonts::Outline(13, false));
}

bool XyFigure::sameAxes(const XyView& a, const XyView& b) const {
    return a.across == b.across && a.xRange == b.xRange && a.yRange == b.yRange;
}

void XyFigure::setView(const XyView& view) {
    // The flag is only ever raised here: a second view set before the next frame must not hide
    // that the first one changed the axes.
    gridStale_ = gridStale_ || !sameAxes(view, view_);
    view_ = view;
}

void XyFigure::makeImages() {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize().expandedTo(QSize(1, 1));
    if (frame_.size() != pixels) {
        frame_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        grid_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        // With the ratio set, the grid's painter works in the widget's logical coordinates while
        // the image has device pixels.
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
    // This has to come before DrawXyFrame, which takes the grid as ready and of the frame's size.
    makeImages();
    DrawXyFrame(frame_, grid_, view_, XyPlotRect(QRectF(QPointF(0, 0), QSizeF(size())), font()),
                devicePixelRatioF());
    ++frames_;
    update();
}

void DrawXyFrame(QImage& frame, const QImage& grid, const XyView& view, const QRectF& plot,
                 qreal ratio) {
    // The copy below takes whole images byte for byte and the raster writes 32-bit pixels, so the
    // two must match in size and format.
    if (frame.size() != grid.size() || frame.format() != grid.format() || frame.depth() != 32)
        return;
    std::memcpy(frame.bits(), grid.constBits(), static_cast<std::size_t>(grid.sizeInBytes()));
    // The raster's row step is in pixels, hence the bytes per line divided by 4.
    TraceRaster raster(reinterpret_cast<std::uint32_t*>(frame.bits()), frame.width(),
                       frame.height(), static_cast<int>(frame.bytesPerLine() / 4));
    const QRectF device(plot.topLeft() * ratio, plot.size() * ratio);
    // Rounded inwards, so that a plot edge within a pixel doesn't let the trace spill over it.
    raster.setClip(static_cast<int>(std::ceil(device.left())),
                   static_cast<int>(std::ceil(device.top())),
                   static_cast<int>(std::floor(device.right())),
                   static_cast<int>(std::floor(device.bottom())));
    // The raster's pixel centres lie on whole numbers, the plot's half-way.
    const auto at = [&](QPointF mv) {
        return XyToPlot(view, plot, mv) * ratio - QPointF(0.5, 0.5);
    };
    // 1 pixel at a ratio of 1, 3 at a ratio of 2.
    const int thickness = std::max(1, static_cast<int>(std::floor(1.5 * ratio)));
    if (view.trace != nullptr && view.traceCount > 1) {
        const int n = view.traceCount;
        const std::uint32_t rgb = kXyTrace.rgb() & 0xFFFFFFu;
        QPointF before = at(view.trace[0]);
        for (int i = 1; i < n; ++i) {
            const QPointF now = at(view.trace[i]);
            // The n - 1 segments are spread over the fade steps from 0; the last has i - 1 = n -
            // 2, so the step stays below kXyFadeSteps. The product is taken in long long, where a
            // long trace can't overflow it.
            const int step =
                static_cast<int>(static_cast<long long>(i - 1) * kXyFadeSteps / (n - 1));
            raster.line(before.x(), before.y(), now.x(), now.y(), rgb, XyFadeAlpha(step),
                        thickness);
            before = now;
        }
    }
    if (!view.ellipse)
        return;
    // Dashes and gaps of four pen widths each, along the curve.
    const std::uint32_t rgb = kXyEllipse.rgb() & 0xFFFFFFu;
    const int pen = std::max(1, static_cast<int>(std::lround(2 * ratio)));
    const double dash = 4.0 * pen;
    double along = 0.0;
    QPointF before = at(XyEllipsePoint(view, 0.0));
    // The last point is at the full 2π, which closes the curve.
    for (int i = 1; i < kXyEllipsePoints; ++i) {
        const QPointF now = at(XyEllipsePoint(view, 2 * M_PI * i / (kXyEllipsePoints - 1)));
        const QPointF d = now - before;
        const double length = std::hypot(d.x(), d.y());
        double done = 0.0;
        // Each piece ends at the next change of dash and gap or at the segment's end. With a dash
        // of 8, along 6 and a length of 5, 2 are drawn and 3 skipped; along becomes 11, so the
        // pattern runs on across the segments. A segment of no length skips the loop and its
        // divisions.
        while (done < length) {
            const double phase = std::fmod(along + done, 2 * dash);
            const bool on = phase < dash;
            const double part = std::min(length - done, (on ? dash : 2 * dash) - phase);
            if (on) {
                const QPointF a = before + d * (done / length);
                const QPointF b = before + d * ((done + part) / length);
                raster.line(a.x(), a.y(), b.x(), b.y(), rgb, 1.0, pen);
            }
            done += part;
        }
        along += length;
        before = now;
    }
}

void XyFigure::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // After a resize the old frame no longer fits; plain background stands in until the next
    // drawFrame.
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
    // The labels are painted with the widget's font, and the plot's rectangle is worked out from
    // it too.
    if (event->type() == QEvent::FontChange)
        gridStale_ = true;
}

} // namespace duoscope
