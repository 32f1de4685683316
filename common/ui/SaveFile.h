#pragma once

#include "FileProblem.h"

#include <QString>

#include <optional>

class QWidget;

// The end of a save in a window: true when the file was written, else a
// warning box captioned `title` says which file and why, in Czech.
bool ShowSaveProblem(QWidget* parent, const QString& title, const QString& path,
                     const std::optional<FileProblem>& problem);
