#include "SpectrumFiles.h"

#include "PictureFile.h"

#include <QPainter>

namespace duoscope {

bool SaveSpectrumPicture(const QString& path, const SpectrumPicture& picture, const QFont& font,
                         QString* error) {
    const QSize size(kPictureWidth, kPlotPictureHeight);
    QPolygonF scratch;
    return SavePictureFile(
        path, size, QStringLiteral("Spektrum"),
        [&](QPainter& p) {
            p.setFont(font);
            PaintSpectrum(p, QRect(QPoint(0, 0), size), picture, scratch);
        },
        error, Qt::black);
}

bool SaveSpectrogramPicture(const QString& path, const SpectrogramPicture& picture,
                            const QFont& font, QString* error) {
    const QSize size(kPictureWidth, kSpectrogramPictureHeight);
    QPolygonF scratch;
    SpectrogramImage image;
    return SavePictureFile(
        path, size, QStringLiteral("Spektrogram"),
        [&](QPainter& p) {
            p.setFont(font);
            PaintSpectrogram(p, QRect(QPoint(0, 0), size), picture, image, scratch);
        },
        error, Qt::black);
}

} // namespace duoscope
