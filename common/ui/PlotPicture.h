#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QIODevice;
class QPainter;
class QRectF;

// A plot's picture as a file's bytes: `paint` draws it into the target
// rectangle, on white. PNG with antialiasing, or SVG with its title.
using PaintPicture = std::function<void(QPainter&, const QRectF&)>;
bool WritePngPicture(QIODevice& device, QSize size, const PaintPicture& paint);
bool WriteSvgPicture(QIODevice& device, QSize size, const QString& title,
                     const PaintPicture& paint);
