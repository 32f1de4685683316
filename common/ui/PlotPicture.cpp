#include "PlotPicture.h"

#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

bool WritePngPicture(QIODevice& device, QSize size, const PaintPicture& paint) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, QRectF(QPointF(0, 0), size));
    painter.end();
    return image.save(&device, "PNG");
}

bool WriteSvgPicture(QIODevice& device, QSize size, const QString& title,
                     const PaintPicture& paint) {
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(title);
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    paint(painter, QRectF(QPointF(0, 0), size));
    return painter.end();
}
