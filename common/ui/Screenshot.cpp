/*
 * Puts one grab off to the event loop: the call returns at once, and the picture is taken, written
 * and the window closed later in a single callback.
 */
#include "Screenshot.h"

#include "Diagnostics.h"
#include "WholeFile.h"

#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

void GrabAndClose(QWidget& window, const QString& file, int delayMs, bool& failed) {
    // The window is the timer's context, so no grab runs once it is destroyed. `failed` is held by
    // reference and must outlive the timer.
    QTimer::singleShot(delayMs, &window, [&window, file, &failed] {
        const QImage picture = window.grab().toImage();
        if (const auto problem = WriteWholeFile(
                file, [&picture](QIODevice& device) { return picture.save(&device, "PNG"); })) {
            Diagnose(FileProblemMessage(file, *problem));
            failed = true;
        }
        window.close();
    });
}
