#pragma once

#include "FrequencyAxis.h"
#include "Spectrogram.h"

#include <QImage>
#include <QPolygonF>
#include <QRect>

#include <array>
#include <cstdint>

class QPainter;

namespace duoscope {

// What the spectrogram shows: the history, the frequency axis (upwards),
// the last `seconds` (the newest at the right), colours for the levels in
// dBV with `factor`, and the fundamental's track over them.
struct SpectrogramPicture {
    const Spectrogram* history = nullptr;
    const FrequencyAxis* frequency = nullptr;
    double seconds = 20.0;
    double factor = 0.0;
    bool track = true;
};

// The colours' span: black at −120 dBV and below, white at 0 dBV.
constexpr double kSpectrogramBottomDbv = -120.0;
constexpr double kSpectrogramTopDbv = 0.0;

// The picture of the levels, kept from one drawing to the next: only the
// columns that came since are drawn, the others move left; anything else
// that changed (size, axis, span, calibration) draws it anew.
class SpectrogramImage {
public:
    const QImage& update(QSize size, const SpectrogramPicture& picture);
    // Pixels per column of the history.
    int strip() const { return strip_; }
    static int StripFor(int width, double seconds);
    // Draws it anew at the next update.
    void invalidate() { valid_ = false; }

private:
    void drawColumns(const SpectrogramPicture& picture, int from, int to);
    void makeColours(double factor);

    QImage image_;
    bool valid_ = false;
    int strip_ = 1;
    FrequencyAxis::Scale scale_ = FrequencyAxis::Scale::Linear;
    double from_ = 0.0, to_ = 0.0, seconds_ = 0.0, factor_ = 0.0;
    std::int64_t newest_ = -1;
    int columns_ = 0;
    std::array<QRgb, 256> colours_{};
    std::array<double, 4096> rowFrom_{};
    std::array<double, 4096> rowTo_{};
};

// Draws the spectrogram with its axes into `area`: the frame (background
// and labels, which change only with the axis and the span) and the
// levels with the track.
void PaintSpectrogram(QPainter& painter, const QRect& area, const SpectrogramPicture& picture,
                      SpectrogramImage& image, QPolygonF& scratch);
void PaintSpectrogramFrame(QPainter& painter, const QRect& area, const SpectrogramPicture& picture);
void PaintSpectrogramLevels(QPainter& painter, const QRect& area, const SpectrogramPicture& picture,
                            SpectrogramImage& image, QPolygonF& scratch);

} // namespace duoscope
