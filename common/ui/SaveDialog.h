#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Asks where to save with the desktop's file dialog. `types` are filters
// such as "Obrázek PNG (*.png)", the first chosen at first; a name typed
// without a suffix gets the chosen type's. The dialog opens in the folder
// where a file of the same `kind` ("table", "picture", …) was last saved,
// kept in the user's settings, and the first time in the user's documents
// folder. Empty when cancelled; `chosenType`, when given, gets the type
// chosen. A file that exists is to be replaced, and the dialog asks first,
// unless the caller adds to it (a log).
enum class ExistingFile { Replace, AddTo };
QString AskSavePath(QWidget* parent, const QString& title, const QString& suggested,
                    const QStringList& types, const QString& kind, QString* chosenType = nullptr,
                    ExistingFile existing = ExistingFile::Replace);

// The folder the next dialog of `kind` opens in.
QString SaveFolder(const QString& kind);
