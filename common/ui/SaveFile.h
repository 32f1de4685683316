#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;
class QWidget;

// Writes a whole file or nothing: the bytes go to a temporary file beside
// the target, which is renamed over it only once all of them are written,
// so a failure or a crash never leaves a half-written file. `error` gets a
// Czech sentence when it fails.
bool SaveFileWhole(const QString& path, const std::function<bool(QIODevice&)>& write,
                   QString* error = nullptr);
bool SaveFileWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Whether a file can be made at `path`: its folder exists and takes a new
// file. Nothing is left behind.
bool CanSaveFile(const QString& path, QString* error = nullptr);
