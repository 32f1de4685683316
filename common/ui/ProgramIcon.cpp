/*
 * Renders one SVG from the program's resources into a bitmap for each listed size and collects
 * them in an icon.
 */
#include "ProgramIcon.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

QIcon ProgramIcon(const char* name) {
    const QString path = QStringLiteral(":/icons/%1.svg").arg(QString::fromUtf8(name));
    QIcon icon;
    if (!QFile::exists(path))
        return icon;
    QSvgRenderer svg(path);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new image is uninitialised; this keeps what the SVG leaves uncovered transparent.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        svg.render(&painter);
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
