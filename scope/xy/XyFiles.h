#pragma once

#include "FileCalls.h"
#include "FileProblem.h"
#include "XyLog.h"
#include "XyPainter.h"

#include <QImage>
#include <QString>

#include <optional>
#include <string>

class QFont;

namespace duoscope {

// The figure as a file through the one writer: SVG when `path` ends in
// ".svg", else PNG; the view as the window shows it, at a size of its own,
// with `caption` (the readings) below it. Nothing, or why not.
std::optional<FileProblem> SaveXyPicture(const QString& path, const XyView& view,
                                         const QString& caption, const QFont& font,
                                         FileCalls& calls = SystemFileCalls());

// The picture of the view, as SaveXyPicture paints it.
QImage XyPictureImage(const XyView& view, const QString& caption, const QFont& font);

// One line more in the class's log at `path`, the file written whole by the
// one writer with the lines it had: the lines the log holds now, or
// nothing, with `error` saying why in Czech (a file that is no such log is
// left as it is).
// A new log takes `style`; one that exists keeps its own.
std::optional<int> AddToXyLog(const QString& path, const XyLogCells& row, const XyLogStyle& style,
                              QString* error, FileCalls& calls = SystemFileCalls());

} // namespace duoscope
