/*
 * Saves the spectrum plot and the spectrogram as picture files. Both functions hand
 * SavePlotPicture a size, a title and a callback that draws with the same painter code as the
 * screen, and pass back its problem, if any.
 */
#include "SpectrumFiles.h"

#include "PlotPicture.h"

#include <QPainter>

namespace duoscope {

std::optional<FileProblem> SaveSpectrumPicture(const QString& path, const SpectrumPicture& picture,
                                               const QFont& font, FileCalls& calls) {
    QPolygonF scratch;
    return SavePlotPicture(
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
    // New for each file, so it holds no earlier columns and the levels are drawn in full.
    SpectrogramImage image;
    return SavePlotPicture(
        path, QSize(kPictureWidth, kSpectrogramPictureHeight), QStringLiteral("Spektrogram"),
        [&](QPainter& p, const QRectF& target) {
            p.setFont(font);
            PaintSpectrogram(p, target.toRect(), picture, image, scratch);
        },
        calls);
}

} // namespace duoscope
