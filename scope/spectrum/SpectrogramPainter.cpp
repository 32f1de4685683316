/*
 * Draws a scrolling spectrogram, newest column at the right, with its axes and an optional line
 * along the fundamental. SpectrogramImage keeps the coloured picture between calls: update()
 * redraws it whole when size, axis, time span or factor change, and otherwise shifts it left and
 * draws just the new columns. PaintSpectrogramFrame() paints background and labels,
 * PaintSpectrogramLevels() the picture and the track over them. Both take the plot from PlotArea()
 * with the painter's font, so the font has to be the same for both or labels and picture drift
 * apart.
 */
#include "SpectrogramPainter.h"

#include "SpectrumPainter.h"
#include "SpectrumTables.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace duoscope {

namespace {

const QColor kBackground(0, 0, 0);
const QColor kGrid(100, 100, 100);
const QColor kText(210, 210, 210);
const QColor kTrack(0, 255, 0);

// Black, blue, purple, red, orange, yellow, white.
QRgb Colour(double t) {
    struct Stop {
        double at;
        int r, g, b;
    };
    static constexpr Stop kStops[] = {
        {0.0, 0, 0, 0},       {0.2, 20, 20, 140},  {0.4, 130, 30, 160}, {0.6, 220, 50, 60},
        {0.75, 250, 140, 20}, {0.9, 255, 230, 60}, {1.0, 255, 255, 255}};
    // Between two stops the colour is mixed linearly: t = 0.5 lies halfway from 0.4 to 0.6 and
    // gives 175, 40, 110.
    t = std::clamp(t, 0.0, 1.0);
    for (std::size_t i = 1; i < std::size(kStops); ++i) {
        const Stop& a = kStops[i - 1];
        const Stop& b = kStops[i];
        if (t <= b.at) {
            const double u = (t - a.at) / (b.at - a.at);
            return qRgb(static_cast<int>(std::lround(a.r + u * (b.r - a.r))),
                        static_cast<int>(std::lround(a.g + u * (b.g - a.g))),
                        static_cast<int>(std::lround(a.b + u * (b.b - a.b))));
        }
    }
    // After the clamp the last stop takes every number up to 1, so only a NaN gets here.
    return qRgb(255, 255, 255);
}

} // namespace

void SpectrogramImage::makeColours(double factor) {
    // Code c is LevelDb(c) dB above one count RMS.
    const double offset = Dbv(Millivolts(1.0, factor));
    // One colour for each possible code, so that drawing a pixel is a table look-up. The factor
    // only shifts the levels by a constant number of dB, hence the table holds until the factor
    // changes. Code 0 stays black whatever the offset.
    for (int c = 0; c < 256; ++c) {
        const double dbv = Spectrogram::LevelDb(static_cast<std::uint8_t>(c)) + offset;
        colours_[static_cast<std::size_t>(c)] =
            c == 0 ? qRgb(0, 0, 0)
                   : Colour((dbv - kSpectrogramBottomDbv) /
                            (kSpectrogramTopDbv - kSpectrogramBottomDbv));
    }
}

// Draws the columns of age from to to − 1, where age 0 is the newest, over the full height. Needs
// strip_, the row limits and the colours to be set already.
void SpectrogramImage::drawColumns(const SpectrogramPicture& p, int from, int to) {
    const int w = image_.width();
    const int h = image_.height();
    for (int age = from; age < to && age < p.history->columns(); ++age) {
        const Spectrogram::Column c = p.history->column(age);
        // Counted from the right edge, with right exclusive: at a width of 800 and a strip of 2,
        // age 0 covers x = 798 and 799. The oldest strip may stick out at the left and is cut at
        // 0.
        const int right = w - age * strip_;
        const int left = std::max(0, right - strip_);
        if (right <= 0)
            break;
        for (int y = 0; y < h; ++y) {
            const QRgb colour = colours_[Spectrogram::Highest(
                c, rowFrom_[static_cast<std::size_t>(y)], rowTo_[static_cast<std::size_t>(y)])];
            auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
            std::fill(line + left, line + right, colour);
        }
    }
    // What the history does not hold yet is black.
    const int drawn = std::min(to, p.history->columns());
    // With a width of 800, a strip of 2, to = 400 and 100 columns held, x = 0 to 599 is blackened.
    if (drawn < to) {
        const int right = std::max(0, w - drawn * strip_);
        const int left = std::max(0, w - to * strip_);
        for (int y = 0; y < h && left < right; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
            std::fill(line + left, line + right, qRgb(0, 0, 0));
        }
    }
}

int SpectrogramImage::StripFor(int width, double seconds) {
    // Ten columns make a second. The strip is a whole number of pixels, at least 1: 700 pixels for
    // 30 s give 700/300 = 2.33, so 2.
    const double columns = std::max(1.0, std::round(seconds * 10));
    return std::max(1, static_cast<int>(std::lround(width / columns)));
}

const QImage& SpectrogramImage::update(QSize size, const SpectrogramPicture& p) {
    // The row limits have a fixed number of entries; a taller image would index past their end.
    size = size.boundedTo(QSize(8192, static_cast<int>(rowFrom_.size())));
    const FrequencyAxis& f = *p.frequency;
    const int visibleColumns = static_cast<int>(std::lround(p.seconds * 10));
    const int strip = std::max(
        1, static_cast<int>(std::lround(static_cast<double>(size.width()) / visibleColumns)));
    // Whatever shapes the pixels already drawn is compared here. A new setting that alters them
    // has to join this test, or old and new columns would stand side by side in different scales.
    const bool same = valid_ && image_.size() == size && strip == strip_ && f.scale() == scale_ &&
                      f.from() == from_ && f.to() == to_ && p.seconds == seconds_ &&
                      p.factor == factor_;
    const int count = p.history->columns();
    const std::int64_t newest = count > 0 ? p.history->column(0).endFrame : -1;
    // Rounded up, so that a strip only partly visible at the left is drawn too: 701 pixels at a
    // strip of 2 take 351 columns.
    const int across = (size.width() + strip - 1) / strip;
    if (!same) {
        if (image_.size() != size)
            image_ = QImage(size, QImage::Format_RGB32);
        strip_ = strip;
        scale_ = f.scale();
        from_ = f.from();
        to_ = f.to();
        seconds_ = p.seconds;
        if (p.factor != factor_ || !valid_)
            makeColours(p.factor);
        factor_ = p.factor;
        const int h = size.height();
        for (int y = 0; y < h; ++y) {
            // Row 0 is the top. A row's lower limit is the upper limit of the row below, so no
            // frequency falls between rows.
            rowFrom_[static_cast<std::size_t>(y)] = f.frequency(1.0 - (y + 1.0) / h);
            rowTo_[static_cast<std::size_t>(y)] = f.frequency(1.0 - static_cast<double>(y) / h);
        }
        drawColumns(p, 0, across);
        valid_ = true;
    } else if (newest != newest_ || count < columns_) {
        // Columns that ended after the last one drawn are new; the count runs from the newest back
        // and stops at the first known one.
        int fresh = 0;
        while (fresh < count && p.history->column(fresh).endFrame > newest_)
            ++fresh;
        // A newest frame before the one last drawn means that the history began anew, or is empty
        // with newest = −1. Then, as when every visible column is new, nothing of the old picture
        // can be kept.
        if (newest < newest_ || fresh >= across) {
            drawColumns(p, 0, across);
        } else if (fresh > 0) {
            // Three new columns at a strip of 2 move the picture by 6 pixels, 24 bytes a row at 4
            // bytes a pixel. fresh < across keeps the shift below the width, so bytes stays
            // positive. Source and target overlap, which memmove allows and memcpy does not.
            const int shift = fresh * strip_;
            const int bytes = (size.width() - shift) * 4;
            for (int y = 0; y < size.height(); ++y) {
                uchar* line = image_.scanLine(y);
                std::memmove(line, line + shift * 4, static_cast<std::size_t>(bytes));
            }
            drawColumns(p, 0, fresh);
        }
    }
    newest_ = newest;
    columns_ = count;
    return image_;
}

void PaintSpectrogramFrame(QPainter& painter, const QRect& area, const SpectrogramPicture& p) {
    painter.save();
    painter.fillRect(area, kBackground);
    const QFontMetrics m = painter.fontMetrics();
    const QRect plot = PlotArea(area, m);
    if (plot.width() < 10 || plot.height() < 10) {
        painter.restore();
        return;
    }
    // The frequency upwards, the seconds before now along.
    const AxisTicks ft = p.frequency->ticks(std::max(2, plot.height() / (3 * m.height())));
    for (int i = 0; i < ft.count; ++i) {
        const AxisTicks::Tick& t = ft.ticks[static_cast<std::size_t>(i)];
        if (!t.labelled)
            continue;
        // QRect's bottom() is the last row inside, so + 1 gives the lower edge: position 0 lies
        // there and position 1 at plot.top().
        const double y = plot.bottom() + 1 - p.frequency->position(t.value) * plot.height();
        painter.setPen(kGrid);
        painter.drawLine(QPointF(plot.left() - m.height() / 4.0, y), QPointF(plot.left(), y));
        painter.setPen(kText);
        const QString text = AxisLabel(t.value, ft.decimals);
        painter.drawText(QPointF(plot.left() - m.horizontalAdvance(text) - m.height() / 3.0,
                                 y + m.ascent() / 2.0 - 1),
                         text);
    }
    // The time axis follows the rounded strip, not p.seconds: 700 pixels for 30 s have a strip of
    // 2, hence 20 pixels a second and 35 s shown. Scaling by p.seconds would set the ticks off
    // from the columns.
    const double pixelsPerSecond = SpectrogramImage::StripFor(plot.width(), p.seconds) * 10.0;
    const double shown = plot.width() / pixelsPerSecond;
    const AxisTicks tt = RoundTicks(-shown, 0.0, std::max(2, plot.width() / (8 * m.height())));
    for (int i = 0; i < tt.count; ++i) {
        const AxisTicks::Tick& t = tt.ticks[static_cast<std::size_t>(i)];
        const double x = plot.right() + 1 + t.value * pixelsPerSecond;
        painter.setPen(kGrid);
        painter.drawLine(QPointF(x, plot.bottom() + 1),
                         QPointF(x, plot.bottom() + m.height() / 4.0));
        if (!t.labelled)
            continue;
        painter.setPen(kText);
        const QString text = AxisLabel(t.value, tt.decimals);
        painter.drawText(QPointF(x - m.horizontalAdvance(text) / 2.0,
                                 plot.bottom() + m.ascent() + m.height() / 4.0),
                         text);
    }
    painter.setPen(kText);
    const QString f = QStringLiteral("f [Hz]");
    painter.drawText(QPointF(plot.left() - m.horizontalAdvance(f) / 2.0,
                             plot.top() - m.descent() - m.height() / 4.0),
                     f);
    const QString t = QStringLiteral("t [s]");
    painter.drawText(QPointF(plot.right() - m.horizontalAdvance(t),
                             plot.bottom() + m.ascent() + m.height() * 1.3),
                     t);
    painter.restore();
}

void PaintSpectrogramLevels(QPainter& painter, const QRect& area, const SpectrogramPicture& p,
                            SpectrogramImage& image, QPolygonF& scratch) {
    const QRect plot = PlotArea(area, painter.fontMetrics());
    if (plot.width() < 10 || plot.height() < 10)
        return;
    painter.save();
    // update() also sets the strip width that the track below reads through image.strip(), so it
    // has to run first.
    painter.drawImage(plot.topLeft(), image.update(plot.size(), p));
    if (p.track) {
        // Joined where one column follows another with a fundamental.
        painter.setClipRect(plot);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(kTrack, 1.5));
        // Scratch belongs to the caller and is emptied with resize(0), which keeps its memory for
        // the next run of points.
        scratch.resize(0);
        // Ends one unbroken piece of the track. A piece of a single column would vanish as a
        // polyline, so it becomes a point.
        const auto flush = [&] {
            if (scratch.size() == 1)
                painter.drawPoint(scratch.front());
            else if (scratch.size() > 1)
                painter.drawPolyline(scratch);
            scratch.resize(0);
        };
        // One more than the whole strips that fit, for the one cut off at the left; the clip hides
        // what sticks out.
        const int columns = std::min(plot.width() / image.strip() + 1, p.history->columns());
        for (int age = 0; age < columns; ++age) {
            const double hz = p.history->column(age).trackHz;
            // A column without a finite frequency, or one that the axis cannot place, breaks the
            // line instead of being bridged.
            const double pos = std::isfinite(hz) ? p.frequency->position(hz) : NAN;
            if (std::isfinite(pos))
                scratch.append(QPointF(plot.right() + 1 - (age + 0.5) * image.strip(),
                                       plot.bottom() + 1 - pos * plot.height()));
            else
                flush();
        }
        flush();
        // The outline's right and bottom lines fall one pixel outside the plot, where the clip
        // would cut them off.
        painter.setClipping(false);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    painter.setPen(kGrid);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    painter.restore();
}

void PaintSpectrogram(QPainter& painter, const QRect& area, const SpectrogramPicture& p,
                      SpectrogramImage& image, QPolygonF& scratch) {
    // The frame comes first because it fills the whole area and would cover the levels.
    PaintSpectrogramFrame(painter, area, p);
    PaintSpectrogramLevels(painter, area, p, image, scratch);
}

} // namespace duoscope
