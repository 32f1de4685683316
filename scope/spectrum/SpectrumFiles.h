#pragma once

#include "SpectrogramPainter.h"
#include "SpectrumPainter.h"

#include "WholeFile.h"

#include <QFont>
#include <QString>

#include <optional>

namespace duoscope {

// The size of the plot's and the spectrogram's pictures in files.
constexpr int kPictureWidth = 1000;
constexpr int kPlotPictureHeight = 600;
constexpr int kSpectrogramPictureHeight = 500;

// The plot and the spectrogram as PNG or SVG (by the path's suffix),
// written whole; the problem when not. Need the application object, not
// a screen.
std::optional<FileProblem> SaveSpectrumPicture(const QString& path, const SpectrumPicture& picture,
                                               const QFont& font,
                                               FileCalls& calls = SystemFileCalls());
std::optional<FileProblem> SaveSpectrogramPicture(const QString& path,
                                                  const SpectrogramPicture& picture,
                                                  const QFont& font,
                                                  FileCalls& calls = SystemFileCalls());

} // namespace duoscope
