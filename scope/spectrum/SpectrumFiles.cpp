#include "SpectrumFiles.h"

#include "PlotPicture.h"

#include <QFileInfo>
#include <QPainter>

namespace duoscope {

namespace {

std::optional<FileProblem> SavePicture(const QString& path, QSize size, const QString& title,
                                       const PaintPicture& paint, FileCalls& calls) {
    const bool svg =
        QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0;
    return WriteWholeFile(
        path,
        [&](QIODevice& file) {
            return svg ? WriteSvgPicture(file, size, title, paint)
                       : WritePngPicture(file, size, paint);
        },
        calls);
}

} // namespace

std::optional<FileProblem> SaveSpectrumPicture(const QString& path, const SpectrumPicture& picture,
                                               const QFont& font, FileCalls& calls) {
    QPolygonF scratch;
    return SavePicture(
        path, QSize(kPictureWidth, kPlotPictureHeight), QStringLiteral("Spektrum"),
        [&](QPainter& p, const QRectF& target) {
            p.setFont(font);
            PaintSpectrum(p, target.toRect(), picture, scratch);
        },
        calls);
}

std::optional<FileProblem> SaveSpectrogramPicture(const QString& path,
                                                  const SpectrogramPicture& picture,
                                                  const QFont& font, FileCalls& calls) {
    QPolygonF scratch;
    SpectrogramImage image;
    return SavePicture(
        path, QSize(kPictureWidth, kSpectrogramPictureHeight), QStringLiteral("Spektrogram"),
        [&](QPainter& p, const QRectF& target) {
            p.setFont(font);
            PaintSpectrogram(p, target.toRect(), picture, image, scratch);
        },
        calls);
}

} // namespace duoscope
