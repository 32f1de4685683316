#pragma once

#include "SpectrogramPainter.h"
#include "SpectrumPainter.h"

#include <QFont>
#include <QString>

namespace duoscope {

// The size of the plot's and the spectrogram's pictures in files.
constexpr int kPictureWidth = 1000;
constexpr int kPlotPictureHeight = 600;
constexpr int kSpectrogramPictureHeight = 500;

// The plot and the spectrogram as PNG or SVG, written whole (by the
// path's suffix); `error` says why not. Need the application object, not
// a screen.
bool SaveSpectrumPicture(const QString& path, const SpectrumPicture& picture, const QFont& font,
                         QString* error);
bool SaveSpectrogramPicture(const QString& path, const SpectrogramPicture& picture,
                            const QFont& font, QString* error);

} // namespace duoscope
