/*
 * Paints the XY figure with its caption into an image or a picture file, and adds rows to the log
 * file. Both picture functions go through PictureSize and Paint, so they share one size and
 * layout. The log is read, extended in memory by AppendToXyLog and written back in full; a failure
 * returns no value and puts a Czech text in `error` when the caller passes one.
 */
#include "XyFiles.h"

#include "PlotPicture.h"
#include "WholeFile.h"
#include "XyLog.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace duoscope {

namespace {

constexpr int kPictureSide = 800;

QSize PictureSize(const QFont& font) {
    // Two and a half text lines below the square hold the caption, rounded up to whole pixels: at
    // a line height of 17, 42.5 becomes 43 and the picture 800 × 843.
    const QFontMetricsF metrics(font);
    return {kPictureSide, kPictureSide + static_cast<int>(std::ceil(2.5 * metrics.height()))};
}

void Paint(QPainter& painter, const QRectF& target, const XyView& view, const QString& caption,
           const QFont& font) {
    const QRectF figure(target.topLeft(), QSizeF(kPictureSide, kPictureSide));
    painter.fillRect(target, kXyBackground);
    // The grid fills its square with the background, so it has to come before the trace.
    PaintXyGrid(painter, figure, view, font);
    PaintXyTrace(painter, figure, view, font);
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.drawText(QRectF(target.left() + 8, figure.bottom(), target.width() - 16,
                            target.height() - kPictureSide),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption);
}

} // namespace

QImage XyPictureImage(const XyView& view, const QString& caption, const QFont& font) {
    const QSize size = PictureSize(font);
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    Paint(painter, QRectF(QPointF(0, 0), size), view, caption, font);
    painter.end();
    return image;
}

std::optional<FileProblem> SaveXyPicture(const QString& path, const XyView& view,
                                         const QString& caption, const QFont& font,
                                         FileCalls& calls) {
    return SavePlotPicture(
        path, PictureSize(font), QStringLiteral("Lissajousův obrazec"),
        [&](QPainter& painter, const QRectF& target) {
            Paint(painter, target, view, caption, font);
        },
        calls);
}

std::optional<int> AddToXyLog(const QString& path, const XyLogCells& row, const XyLogStyle& style,
                              QString* error, FileCalls& calls) {
    // Nothing stands for a file that does not exist; an existing empty file is passed on as an
    // empty text instead.
    std::optional<std::string> existing;
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            if (error != nullptr)
                *error =
                    QStringLiteral("Soubor %1 nelze přečíst: %2.").arg(path, file.errorString());
            return std::nullopt;
        }
        existing = file.readAll().toStdString();
        file.close();
    }
    const std::optional<std::string> log = AppendToXyLog(
        existing ? std::optional<std::string_view>(*existing) : std::nullopt, row, style);
    if (!log) {
        if (error != nullptr)
            *error = QStringLiteral("Soubor %1 není záznam z okna XY; nechávám ho, jak je. "
                                    "Vyberte jiný soubor.")
                         .arg(path);
        return std::nullopt;
    }
    // Reached only with the complete new text in hand, so a file refused above has not been
    // touched.
    if (const auto problem = WriteWholeFile(path, QByteArray::fromStdString(*log), calls)) {
        if (error != nullptr)
            *error = FileProblemMessage(path, *problem) + QLatin1Char('.');
        return std::nullopt;
    }
    // Counted in the text just written, without reading the file again.
    return XyLogLines(*log);
}

} // namespace duoscope
