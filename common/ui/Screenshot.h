#pragma once

#include <QCommandLineOption>
#include <QString>

class QWidget;

// "--screenshot FILE": the program saves a picture of its own window once
// the window has drawn itself, then ends as if closed. Used for the
// documentation's pictures.
QCommandLineOption ScreenshotOption();

// Grabs `window` into `file` after `delayMs` and closes it.
void GrabAndClose(QWidget& window, const QString& file, int delayMs);
