#include "Canvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {
// Shared by all canvases, so that a revision never repeats.
std::uint64_t lastRevision = 0;
} // namespace

void Canvas::changedPicture() const {
    revision_ = ++lastRevision;
}

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
    followScreen();
    changedPicture();
    setAttribute(Qt::WA_OpaquePaintEvent);
    flushTimer_.setSingleShot(true);
    flushTimer_.setInterval(0);
    connect(&flushTimer_, &QTimer::timeout, this, &Canvas::flushDirty);
    setTextFont(font());
}

void Canvas::ensureImage() const {
    const QSize want = size().expandedTo(QSize(1, 1));
    const qreal scale = screenScale_;
    if (want == size_ && scale == scale_)
        return;
    const bool resized = want != size_;
    const QImage before = image_;
    scale_ = scale;
    scaled_ = scale != 1.0;
    size_ = want;
    const QSize device(static_cast<int>(toDevice(want.width())),
                       static_cast<int>(toDevice(want.height())));
    if (resized || before.isNull()) {
        image_ = QImage(device, QImage::Format_RGB32);
        image_.fill(Qt::black);
    } else {
        // Moved to a screen of another pixel ratio: the same picture.
        image_ = before.scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    image_.setDevicePixelRatio(scale);
    bits_ = nullptr;
    glyphsBuilt_ = false;
    changedPicture();
    imageWidth_ = device.width();
    imageHeight_ = device.height();
    tileCols_ = (imageWidth_ + kTile - 1) / kTile;
    dirty_.assign(static_cast<std::size_t>(tileCols_) * ((imageHeight_ + kTile - 1) / kTile), 0);
    noted_.assign((static_cast<std::size_t>(imageWidth_) * imageHeight_ + 63) / 64, 0);
    changes_.clear();
    changes_.reserve(kMaxChanges);
    // What the window shows is of another size: unknown until painted.
    tracking_ = false;
}

QRect Canvas::toDevice(const QRect& r) const {
    if (!scaled_)
        return r;
    const long long left = toDevice(r.left()), top = toDevice(r.top());
    return QRect(static_cast<int>(left), static_cast<int>(top),
                 static_cast<int>(toDevice(r.right() + 1) - left),
                 static_cast<int>(toDevice(r.bottom() + 1) - top));
}

QRect Canvas::deviceTouched(const QRect& r) const {
    return QRect(QPoint(static_cast<int>(std::floor(r.left() * scale_)),
                        static_cast<int>(std::floor(r.top() * scale_))),
                 QPoint(static_cast<int>(std::ceil((r.right() + 1) * scale_)) - 1,
                        static_cast<int>(std::ceil((r.bottom() + 1) * scale_)) - 1));
}

QRect Canvas::deviceWithin(const QRect& r) const {
    return QRect(QPoint(static_cast<int>(std::ceil(r.left() * scale_)),
                        static_cast<int>(std::ceil(r.top() * scale_))),
                 QPoint(static_cast<int>(std::floor((r.right() + 1) * scale_)) - 1,
                        static_cast<int>(std::floor((r.bottom() + 1) * scale_)) - 1));
}

QRect Canvas::toWindow(const QRect& r) const {
    if (!scaled_)
        return r;
    // A window pixel more on each side: the platform rounds the rectangle's
    // edges to device pixels its own way.
    const int left = static_cast<int>(std::floor(r.left() / scale_)) - 1;
    const int top = static_cast<int>(std::floor(r.top() / scale_)) - 1;
    const int right = static_cast<int>(std::ceil((r.right() + 1) / scale_)) + 1;
    const int bottom = static_cast<int>(std::ceil((r.bottom() + 1) / scale_)) + 1;
    return QRect(left, top, right - left, bottom - top);
}

// A wide pen paints a square around the point.
void Canvas::plot(std::uint32_t* bits, qsizetype stride, int x, int y, int width, QRgb color,
                  bool& changed) {
    const int lo = -(width - 1) / 2, hi = width / 2;
    for (int py = y + lo; py <= y + hi; ++py) {
        if (py < 0 || py >= imageHeight_)
            continue;
        std::uint32_t* row = bits + py * stride;
        for (int px = x + lo; px <= x + hi; ++px)
            if (px >= 0 && px < imageWidth_)
                set(row + px, px, py, color, changed);
    }
}

// Inlined into lineTo: a call for each short segment of a trace would cost
// a fifth of drawing it.
template <bool Square>
[[gnu::always_inline]] inline void Canvas::drawLine(long long x0, long long y0, long long x,
                                                    long long y, int width, int from) {
    const long long dx = x - x0, dy = y - y0;
    const long long adx = std::llabs(dx), ady = std::llabs(dy);
    const bool steep = ady > adx;
    const long long major = steep ? ady : adx, minor = steep ? adx : ady;
    if (major == 0)
        return;
    ensureImage();
    const int w = imageWidth_, h = imageHeight_;
    const int majorSign = (steep ? dy : dx) < 0 ? -1 : 1;
    const int minorSign = (steep ? dx : dy) < 0 ? -1 : 1;
    const long long majorStart = steep ? y0 : x0;
    const long long minorStart = steep ? x0 : y0;

    // Only the steps whose major coordinate can touch the picture are walked;
    // the minor coordinate at step t is the line's value rounded half up.
    const long long margin = width + std::llabs(static_cast<long long>(from));
    const long long limit = (steep ? h : w) + margin;
    long long tFirst = 0, tLast = major - 1;
    if (majorSign > 0) {
        tFirst = std::max(tFirst, -margin - majorStart);
        tLast = std::min(tLast, limit - majorStart);
    } else {
        tFirst = std::max(tFirst, majorStart - limit);
        tLast = std::min(tLast, majorStart + margin);
    }
    if (tFirst > tLast)
        return;

    std::uint32_t* bits = writableBits();
    const qsizetype stride = stride_;
    const QRgb color = penColor_;
    bool changed = false;
    const long long acrossLo = from, acrossHi = from + width - 1;
    if (minor == 0 && (!Square || width == 1)) {
        // Grid lines and rulers: a run of pixels along one row or column for
        // each pixel of a pen across the line. (A square pen of more than a
        // pixel paints its squares below.)
        const long long first = majorStart + majorSign * (majorSign > 0 ? tFirst : tLast);
        const long long last = majorStart + majorSign * (majorSign > 0 ? tLast : tFirst);
        const long long size = steep ? h : w;
        const long long lo = std::max(first, 0LL), hi = std::min(last, size - 1);
        const long long atFirst = Square ? minorStart : minorStart + acrossLo;
        const long long atLast = Square ? minorStart : minorStart + acrossHi;
        for (long long at = atFirst; at <= atLast; ++at) {
            if (lo > hi || at < 0 || at >= (steep ? w : h))
                continue;
            if (steep) {
                for (long long py = lo; py <= hi; ++py)
                    set(bits + py * stride + at, static_cast<int>(at), static_cast<int>(py), color,
                        changed);
            } else {
                // Mostly drawn over itself: eight pixels already set are
                // passed at a time.
                std::uint32_t* const row = bits + at * stride;
                long long px = lo;
                while (px <= hi) {
                    if (hi - px >= 7) {
                        std::uint32_t differs = 0;
                        for (int k = 0; k < 8; ++k)
                            differs |= row[px + k] ^ color;
                        if (differs == 0) {
                            px += 8;
                            continue;
                        }
                    }
                    set(row + px, static_cast<int>(px), static_cast<int>(at), color, changed);
                    ++px;
                }
            }
        }
    } else {
        const long long twoMajor = 2 * major;
        long long num = 2 * tFirst * minor + major;
        long long q = num / twoMajor, r = num % twoMajor;
        for (long long t = tFirst; t <= tLast; ++t) {
            const long long a = majorStart + majorSign * t;
            const long long b = minorStart + minorSign * q;
            const long long px = steep ? b : a, py = steep ? a : b;
            if (width == 1) {
                if (px >= 0 && py >= 0 && px < w && py < h)
                    set(bits + py * stride + px, static_cast<int>(px), static_cast<int>(py), color,
                        changed);
            } else if (Square) {
                plot(bits, stride, static_cast<int>(px), static_cast<int>(py), width, color,
                     changed);
            } else {
                for (long long o = acrossLo; o <= acrossHi; ++o) {
                    const long long sx = steep ? px + o : px, sy = steep ? py : py + o;
                    if (sx >= 0 && sy >= 0 && sx < w && sy < h)
                        set(bits + sy * stride + sx, static_cast<int>(sx), static_cast<int>(sy),
                            color, changed);
                }
            }
            // minor <= major: one carry at most.
            r += 2 * minor;
            if (r >= twoMajor) {
                r -= twoMajor;
                ++q;
            }
        }
    }
    if (changed) {
        changedPicture();
        scheduleFlush();
    }
}

void Canvas::lineTo(int x, int y) {
    const int x0 = penX_, y0 = penY_;
    penX_ = x;
    penY_ = y;
    if (scaled_) {
        scaledLine(x0, y0, x, y);
        return;
    }
    drawLine<true>(x0, y0, x, y, penWidth_, -(penWidth_ - 1) / 2);
}

void Canvas::scaledLine(int x0, int y0, int x, int y) {
    // Across the line, a pen of the same width in device pixels from where
    // the window's pen begins; along it, from the first point's device
    // pixels to the last point's, which are not painted.
    const int width = std::max(1, static_cast<int>(std::lround(penWidth_ * scale_)));
    const int from = static_cast<int>(std::lround(-((penWidth_ - 1) / 2) * scale_));
    const long long sx = toDevice(x0), sy = toDevice(y0);
    if (sx == toDevice(x) && sy == toDevice(y))
        return;
    drawLine<false>(sx, sy, toDevice(x), toDevice(y), width, from);
    // The pen's square where the line begins, as at 100 %: where a trace
    // turns between steep and flat, the runs across the two lines alone
    // would leave a notch.
    std::uint32_t* bits = writableBits();
    const qsizetype stride = stride_;
    bool changed = false;
    const long long left = std::max(sx + from, 0LL), top = std::max(sy + from, 0LL);
    const long long right = std::min(sx + from + width, static_cast<long long>(imageWidth_));
    const long long bottom = std::min(sy + from + width, static_cast<long long>(imageHeight_));
    for (long long py = top; py < bottom; ++py)
        for (long long px = left; px < right; ++px)
            set(bits + py * stride + px, static_cast<int>(px), static_cast<int>(py), penColor_,
                changed);
    if (changed) {
        changedPicture();
        scheduleFlush();
    }
}

void Canvas::scheduleFlush() {
    if (flushPending_ || !isVisible())
        return;
    flushPending_ = true;
    flushTimer_.start();
}

void Canvas::flushDirty() {
    flushPending_ = false;
    ensureImage();
    if (!tracking_) {
        update();
        return;
    }
    // Only tiles that differ from what the window shows go to it, in runs
    // along each row of tiles; a frame that redrew the same pixels sends
    // nothing. Once sent, the picture is what the window shows.
    const std::uint32_t* bits = writableBits();
    for (const Change& c : changes_) {
        if (bits[c.y * stride_ + c.x] != c.shown)
            dirty_[tileIndex(c.x, c.y)] = 1;
        noted_[(static_cast<std::size_t>(c.y) * imageWidth_ + c.x) / 64] = 0;
    }
    changes_.clear();
    const int rows = static_cast<int>(dirty_.size()) / tileCols_;
    for (int row = 0; row < rows; ++row) {
        int runStart = -1;
        for (int col = 0; col <= tileCols_; ++col) {
            const bool differs = col < tileCols_ && dirty_[row * tileCols_ + col] != 0;
            if (differs) {
                dirty_[row * tileCols_ + col] = 0;
                if (runStart < 0)
                    runStart = col;
            } else if (runStart >= 0) {
                update(toWindow(tileRect(runStart, row) | tileRect(col - 1, row)));
                runStart = -1;
            }
        }
    }
}

QRect Canvas::tileRect(int col, int row) const {
    return QRect(col * kTile, row * kTile, kTile, kTile) & image_.rect();
}

namespace {

// Whether `region`, whose rectangles do not overlap, covers all of `r`.
bool Covers(const QRegion& region, const QRect& r) {
    long long covered = 0;
    for (const QRect& part : region)
        if (const QRect common = part & r; !common.isEmpty())
            covered += static_cast<long long>(common.width()) * common.height();
    return covered == static_cast<long long>(r.width()) * r.height();
}

} // namespace

void Canvas::recordShown(const QRegion& painted) {
    const int rows = static_cast<int>(dirty_.size()) / tileCols_;
    // Scaled, a device pixel at the edge of what was painted may or may not
    // have been: only the device pixels wholly within it count.
    QRegion region = painted;
    if (scaled_) {
        region = QRegion();
        for (const QRect& r : painted)
            region += deviceWithin(r);
    }
    if (!tracking_) {
        // Until painted, what the window shows is unknown: a tile not
        // painted whole goes to it with the next flush.
        tracking_ = true;
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < tileCols_; ++col)
                dirty_[row * tileCols_ + col] = Covers(region, tileRect(col, row)) ? 0 : 1;
        return;
    }
    if (scaled_) {
        // Which device pixels at the edges of the painted window pixels the
        // platform painted is its own rounding: a change there may show or
        // not, and its tile goes to the window again. A tile sent with a
        // flush is painted whole, since its window pixels reach past it.
        for (const QRect& r : painted) {
            const QRect touched = deviceTouched(r);
            for (const Change& c : changes_)
                if (touched.contains(c.x, c.y))
                    dirty_[tileIndex(c.x, c.y)] = 1;
        }
        return;
    }
    // What was painted shows the picture now.
    const std::uint32_t* bits = writableBits();
    for (Change& c : changes_)
        if (region.contains(QPoint(c.x, c.y)))
            c.shown = bits[c.y * stride_ + c.x];
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < tileCols_; ++col)
            if (dirty_[row * tileCols_ + col] != 0 && Covers(region, tileRect(col, row)))
                dirty_[row * tileCols_ + col] = 0;
}

void Canvas::setTextFont(const QFont& font) {
    font_ = font;
    font_.setStyleStrategy(QFont::NoAntialias);
    glyphsBuilt_ = false;
}

void Canvas::buildGlyphs() {
    // Printable ASCII is rendered once into masks, so drawing a label is a
    // copy of set pixels with nothing to allocate.
    glyphsBuilt_ = true;
    const QFontMetrics metrics(font_);
    glyphHeight_ = metrics.height();
    glyphInk_.clear();
    // Scaled, the outlines may reach past the advance, and the baseline
    // stands on a whole device pixel.
    const int margin = scaled_ ? 2 : 0;
    const int baseline =
        scaled_ ? static_cast<int>(std::lround(metrics.ascent() * scale_)) : metrics.ascent();
    const int cellHeight = static_cast<int>(toDevice(glyphHeight_)) + margin;
    for (int c = 32; c < 127; ++c) {
        const QChar ch(c);
        const int width = metrics.horizontalAdvance(ch);
        Glyph& g = glyphs_[c];
        g.offset = static_cast<int>(glyphInk_.size());
        g.inked = 0;
        g.width = width;
        if (width <= 0)
            continue;
        const int cellWidth = static_cast<int>(toDevice(width)) + 2 * margin;
        QImage cell(cellWidth, cellHeight, QImage::Format_RGB32);
        cell.fill(Qt::black);
        cell.setDevicePixelRatio(scale_);
        QPainter p(&cell);
        p.setFont(font_);
        p.setPen(Qt::white);
        p.drawText(QPointF(margin / scale_, baseline / scale_), QString(ch));
        p.end();
        for (int y = 0; y < cellHeight; ++y)
            for (int x = 0; x < cellWidth; ++x)
                if (qGreen(cell.pixel(x, y)) > 127)
                    glyphInk_.push_back(
                        {static_cast<std::int16_t>(x - margin), static_cast<std::int16_t>(y)});
        g.inked = static_cast<int>(glyphInk_.size()) - g.offset;
    }
}

void Canvas::textOut(int x, int y, std::string_view text) {
    ensureImage();
    if (!glyphsBuilt_)
        buildGlyphs();
    std::uint32_t* bits = writableBits();
    const qsizetype stride = stride_;
    const int w = imageWidth_, h = imageHeight_;
    const int top = static_cast<int>(toDevice(y));
    bool changed = false;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 32 || c >= 127)
            continue;
        const Glyph& g = glyphs_[c];
        const Ink* ink = glyphInk_.data() + g.offset;
        const int left = scaled_ ? static_cast<int>(toDevice(x)) : x;
        for (int k = 0; k < g.inked; ++k) {
            const int px = left + ink[k].x, py = top + ink[k].y;
            if (px >= 0 && px < w && py >= 0 && py < h)
                set(bits + py * stride + px, px, py, fontColor_, changed);
        }
        x += g.width;
    }
    if (changed) {
        changedPicture();
        scheduleFlush();
    }
}

void Canvas::textOut(int x, int y, const QString& text) {
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() >= 32 && c.unicode() < 127;
    if (ascii) {
        const QByteArray latin = text.toLatin1();
        textOut(x, y, std::string_view(latin.constData(), latin.size()));
        return;
    }
    ensureImage();
    const QFontMetrics metrics(font_);
    const int margin = scaled_ ? 2 : 0;
    const QRect area = toDevice(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()))
                           .adjusted(-margin, 0, margin, margin) &
                       image_.rect();
    const QImage before = tracking_ ? image_.copy(area) : QImage();
    QPainter p(&image_);
    p.setFont(font_);
    p.setPen(QColor::fromRgb(fontColor_));
    p.drawText(x, y + metrics.ascent(), text);
    p.end();
    bits_ = nullptr;
    changedPicture();
    if (tracking_) {
        const std::uint32_t* bits = writableBits();
        for (int py = area.top(); py <= area.bottom(); ++py)
            for (int px = area.left(); px <= area.right(); ++px) {
                const QRgb was = before.pixel(px - area.left(), py - area.top());
                if (bits[py * stride_ + px] != was)
                    note(px, py, was);
            }
    }
    scheduleFlush();
}

void Canvas::clear() {
    ensureImage();
    if (tracking_) {
        // Pixel by pixel, so that what the window shows is noted as for
        // any drawing.
        std::uint32_t* bits = writableBits();
        bool changed = false;
        for (int y = 0; y < imageHeight_; ++y)
            for (int x = 0; x < imageWidth_; ++x)
                set(bits + y * stride_ + x, x, y, 0xFF000000u, changed);
    } else {
        image_.fill(Qt::black);
        bits_ = nullptr;
    }
    changedPicture();
    scheduleFlush();
}

void Canvas::paintEvent(QPaintEvent* event) {
    followScreen();
    ensureImage();
    QPainter p(this);
    // The raster engine hands a blit of more than 95 rows of a clipped area
    // to its thread pool, whose wake-ups cost more than the copy of what a
    // frame changed; in bands of 64 rows it copies on this thread.
    constexpr int kBand = 64;
    for (const QRect& r : event->region()) {
        if (!scaled_) {
            for (int top = r.top(); top <= r.bottom(); top += kBand) {
                const QRect band(r.left(), top, r.width(), std::min(kBand, r.bottom() - top + 1));
                p.drawImage(band, image_, band);
            }
            continue;
        }
        // Every device pixel the rectangle touches, each from its own
        // pixel of the picture: the painter's scale and this one cancel.
        const QRect device = deviceTouched(r) & image_.rect();
        for (int top = device.top(); top <= device.bottom(); top += kBand) {
            const QRect band(device.left(), top, device.width(),
                             std::min(kBand, device.bottom() - top + 1));
            p.drawImage(QRectF(band.x() / scale_, band.y() / scale_, band.width() / scale_,
                               band.height() / scale_),
                        image_, QRectF(band));
        }
    }
    recordShown(event->region());
    // A screen that the keyboard reaches shows when it has the focus.
    if (hasFocus()) {
        p.setPen(QPen(Qt::white, 2, Qt::DashLine));
        p.drawRect(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
}

void Canvas::resizeEvent(QResizeEvent* event) {
    followScreen();
    ensureImage();
    QWidget::resizeEvent(event);
    emit resized();
}

void Canvas::showEvent(QShowEvent* event) {
    followScreen();
    ensureImage();
    QWidget::showEvent(event);
}

bool Canvas::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal) {
        followScreen();
        update();
    }
    return QWidget::event(event);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event->button(), event->position().toPoint());
    QWidget::mousePressEvent(event);
}
