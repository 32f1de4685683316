#include "XyFiles.h"

#include "SaveFile.h"
#include "XyLog.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cmath>

namespace duoscope {

namespace {

constexpr int kPictureSide = 800;

QSize PictureSize(const QFont& font) {
    const QFontMetricsF metrics(font);
    return {kPictureSide, kPictureSide + static_cast<int>(std::ceil(2.5 * metrics.height()))};
}

void Paint(QPainter& painter, const XyView& view, const QString& caption, const QFont& font) {
    const QSize size = PictureSize(font);
    const QRectF figure(0, 0, kPictureSide, kPictureSide);
    painter.fillRect(QRect(QPoint(0, 0), size), kXyBackground);
    PaintXyGrid(painter, figure, view, font);
    PaintXyTrace(painter, figure, view, font);
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.drawText(QRectF(8, kPictureSide, size.width() - 16, size.height() - kPictureSide),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption);
}

// Qt's save file buffers what is written and, should the disk be full when
// it writes the buffer out at its commit, renames the short file into place
// all the same: what is written goes out here, and a failure stops it.
bool WrittenOut(QIODevice& file) {
    auto* device = qobject_cast<QFileDevice*>(&file);
    return device == nullptr || device->flush();
}

} // namespace

QImage XyPictureImage(const XyView& view, const QString& caption, const QFont& font) {
    QImage image(PictureSize(font), QImage::Format_RGB32);
    QPainter painter(&image);
    Paint(painter, view, caption, font);
    painter.end();
    return image;
}

bool SaveXyPicture(const QString& path, const XyView& view, const QString& caption,
                   const QFont& font, QString* error) {
    const bool svg =
        QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0;
    return SaveFileWhole(
        path,
        [&](QIODevice& file) {
            if (!svg)
                return XyPictureImage(view, caption, font).save(&file, "PNG") && WrittenOut(file);
            const QSize size = PictureSize(font);
            QSvgGenerator generator;
            generator.setOutputDevice(&file);
            generator.setSize(size);
            generator.setViewBox(QRect(QPoint(0, 0), size));
            generator.setTitle(QStringLiteral("Lissajousův obrazec"));
            generator.setDescription(caption);
            QPainter painter;
            if (!painter.begin(&generator))
                return false;
            Paint(painter, view, caption, font);
            return painter.end() && WrittenOut(file);
        },
        error);
}

std::optional<int> AddToXyLog(const QString& path, const std::string& line, QString* error) {
    std::optional<std::string> existing;
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            if (error != nullptr)
                *error =
                    QStringLiteral("Soubor %1 nelze přečíst: %2").arg(path, file.errorString());
            return std::nullopt;
        }
        existing = file.readAll().toStdString();
        file.close();
    }
    const std::optional<std::string> log =
        AppendToXyLog(existing ? std::optional<std::string_view>(*existing) : std::nullopt, line);
    if (!log) {
        if (error != nullptr)
            *error = QStringLiteral("Soubor %1 není záznam z okna XY; nechávám ho, jak je. "
                                    "Vyberte jiný soubor.")
                         .arg(path);
        return std::nullopt;
    }
    const QByteArray bytes = QByteArray::fromStdString(*log);
    if (!SaveFileWhole(
            path,
            [&bytes](QIODevice& out) {
                return out.write(bytes) == bytes.size() && WrittenOut(out);
            },
            error))
        return std::nullopt;
    return XyLogLines(*log);
}

} // namespace duoscope
