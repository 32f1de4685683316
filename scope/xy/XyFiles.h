#pragma once

#include "XyPainter.h"

#include <QString>

#include <optional>
#include <string>

class QFont;

namespace duoscope {

// The figure as a file, whole or not at all: SVG when `path` ends in
// ".svg", else PNG; the view as the window shows it, at a size of its own,
// with `caption` (the readings) below it. `error` says why not.
bool SaveXyPicture(const QString& path, const XyView& view, const QString& caption,
                   const QFont& font, QString* error);

// The picture of the view, as SaveXyPicture writes it into a PNG.
QImage XyPictureImage(const XyView& view, const QString& caption, const QFont& font);

// One line more in the class's log at `path`, the file written whole with
// the lines it had: the lines the log holds now, or nothing, with `error`
// saying why (a file that is no such log is left as it is).
std::optional<int> AddToXyLog(const QString& path, const std::string& line, QString* error);

} // namespace duoscope
