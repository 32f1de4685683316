/*
 * Draws a plot through the caller's paint function, which gets a painter and the target rectangle,
 * and encodes it as PNG or SVG. SavePlotPicture picks the format from the path's suffix, and
 * WriteWholeFile supplies the device and receives the writer's success or failure.
 */
#include "PlotPicture.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

bool WritePngPicture(QIODevice& device, QSize size, const PaintPicture& paint) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, QRectF(QPointF(0, 0), size));
    // The painter must finish with the image before it is saved.
    painter.end();
    return image.save(&device, "PNG");
}

bool WriteSvgPicture(QIODevice& device, QSize size, const QString& title,
                     const PaintPicture& paint) {
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setSize(size);
    // Matches the size, so the rectangle given to paint covers the whole SVG view.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(title);
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    paint(painter, QRectF(QPointF(0, 0), size));
    // The generator completes the document when painting ends, so the result is known only here.
    return painter.end();
}

std::optional<FileProblem> SavePlotPicture(const QString& path, QSize size, const QString& title,
                                           const PaintPicture& paint, FileCalls& calls) {
    const bool svg =
        QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0;
    return WriteWholeFile(
        path,
        [&](QIODevice& file) {
            return svg ? WriteSvgPicture(file, size, title, paint)
                       : WritePngPicture(file, size, paint);
        },
        calls);
}
