/*
 * Draws a picture through the caller's paint function and encodes it as PNG or SVG.
 * SavePictureFile picks the format from the path and hands SaveFileWhole a function that writes to
 * the device it gets and returns whether that worked.
 */
#include "PictureFile.h"

#include "SaveFile.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

bool WritePng(QIODevice& device, QSize size, const PicturePainter& paint, QColor background) {
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so it is filled before the drawing.
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    painter.end();
    return image.save(&device, "PNG");
}

bool WriteSvg(QIODevice& device, QSize size, const QString& title, const PicturePainter& paint) {
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(title);
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    paint(painter);
    return painter.end();
}

bool SavePictureFile(const QString& path, QSize size, const QString& title,
                     const PicturePainter& paint, QString* error, QColor background) {
    // Only the last suffix counts: "a.svg.png" gives PNG, "A.SVG" gives SVG.
    const bool svg =
        QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0;
    return SaveFileWhole(
        path,
        [&](QIODevice& file) {
            // The background goes to the PNG only; the SVG gets no fill here.
            return svg ? WriteSvg(file, size, title, paint)
                       : WritePng(file, size, paint, background);
        },
        error);
}
