#pragma once

#include <QColor>
#include <QSize>
#include <QString>

#include <functional>

class QIODevice;
class QPainter;

// A picture drawn by `paint` into a rectangle of `size` at the origin.
using PicturePainter = std::function<void(QPainter&)>;

// As PNG on `background`, antialiased, or as SVG (vector lines and texts,
// images embedded) with `title`.
bool WritePng(QIODevice& device, QSize size, const PicturePainter& paint,
              QColor background = Qt::white);
bool WriteSvg(QIODevice& device, QSize size, const QString& title, const PicturePainter& paint);

// Into a file whole (SaveFileWhole): SVG when `path` ends in ".svg", in
// any case, else PNG; `error` says why not.
bool SavePictureFile(const QString& path, QSize size, const QString& title,
                     const PicturePainter& paint, QString* error, QColor background = Qt::white);
