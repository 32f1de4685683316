/*
 * Defines the screenshot option and the timed grab that serves it.
 */
#include "Screenshot.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>

QCommandLineOption ScreenshotOption() {
    return {QStringLiteral("screenshot"),
            QStringLiteral("Saves a picture of the window into <file> once it has drawn, "
                           "then closes the window."),
            QStringLiteral("file")};
}

void GrabAndClose(QWidget& window, const QString& file, int delayMs) {
    // The window is the timer's context, so the callback cannot run once the window is destroyed;
    // the file name is copied because the callback outlives this call.
    QTimer::singleShot(delayMs, &window, [&window, file] {
        if (!window.grab().save(file))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        window.close();
    });
}
