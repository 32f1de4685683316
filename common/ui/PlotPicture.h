#pragma once

#include "WholeFile.h"

#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;
class QPainter;
class QRectF;

// A plot's picture as a file's bytes: `paint` draws it into the target
// rectangle, on white. PNG with antialiasing, or SVG with its title.
using PaintPicture = std::function<void(QPainter&, const QRectF&)>;
bool WritePngPicture(QIODevice& device, QSize size, const PaintPicture& paint);
bool WriteSvgPicture(QIODevice& device, QSize size, const QString& title,
                     const PaintPicture& paint);
// The picture saved whole under `path`: SVG for a name ending in .svg (any
// case), else PNG.
std::optional<FileProblem> SavePlotPicture(const QString& path, QSize size, const QString& title,
                                           const PaintPicture& paint,
                                           FileCalls& calls = SystemFileCalls());
