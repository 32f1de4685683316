#pragma once

#include "FileProblem.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// The end of a save in a window: true when the file was written, else a
// warning box captioned `title` says which file and why, in Czech.
bool ShowSaveProblem(QWidget* parent, const QString& title, const QString& path,
                     const std::optional<FileProblem>& problem);

// Asks where to save with the desktop's file dialog. `types` are filters
// such as "Obrázek PNG (*.png)", the first chosen at first; a name typed
// without a suffix gets the chosen type's. Empty when cancelled.
QString AskSavePath(QWidget* parent, const QString& title, const QString& suggested,
                    const QStringList& types);
