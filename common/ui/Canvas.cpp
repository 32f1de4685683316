#include "Canvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <cstring>

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    flushTimer_.setSingleShot(true);
    flushTimer_.setInterval(0);
    connect(&flushTimer_, &QTimer::timeout, this, &Canvas::flushDirty);
    image_ = QImage(1, 1, QImage::Format_RGB32);
    image_.fill(Qt::black);
    setTextFont(font());
}

namespace {

// Writes one pixel; notes whether that changed it.
inline void Put(std::uint32_t& pixel, QRgb color, bool& changed) {
    if (pixel != color) {
        pixel = color;
        changed = true;
    }
}

} // namespace

void Canvas::ensureImage() const {
    const QSize want = size().expandedTo(QSize(1, 1));
    if (want.width() == imageWidth_ && want.height() == imageHeight_)
        return;
    image_ = QImage(want, QImage::Format_RGB32);
    image_.fill(Qt::black);
    imageWidth_ = want.width();
    imageHeight_ = want.height();
    tileCols_ = (imageWidth_ + kTile - 1) / kTile;
    dirtyTiles_.assign(static_cast<std::size_t>(tileCols_) * ((imageHeight_ + kTile - 1) / kTile),
                       0);
    anyDirty_ = false;
}

// A wide pen paints a square around the point.
bool Canvas::plot(std::uint32_t* bits, qsizetype stride, int x, int y, QRgb color) {
    bool changed = false;
    const int lo = -(penWidth_ - 1) / 2, hi = penWidth_ / 2;
    for (int py = y + lo; py <= y + hi; ++py) {
        if (py < 0 || py >= imageHeight_)
            continue;
        std::uint32_t* row = bits + py * stride;
        for (int px = x + lo; px <= x + hi; ++px)
            if (px >= 0 && px < imageWidth_)
                Put(row[px], color, changed);
    }
    return changed;
}

void Canvas::lineTo(int x, int y) {
    const int x0 = penX_, y0 = penY_;
    penX_ = x;
    penY_ = y;
    const long long dx = static_cast<long long>(x) - x0, dy = static_cast<long long>(y) - y0;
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
    const long long margin = penWidth_;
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

    std::uint32_t* bits = reinterpret_cast<std::uint32_t*>(image_.bits());
    const qsizetype stride = image_.bytesPerLine() / 4;
    const QRgb color = penColor_;
    bool changed = false;
    if (penWidth_ == 1 && minor == 0) {
        // Grid lines and rulers: a run of pixels along one row or column.
        const long long from = majorStart + majorSign * (majorSign > 0 ? tFirst : tLast);
        const long long to = majorStart + majorSign * (majorSign > 0 ? tLast : tFirst);
        const long long size = steep ? h : w;
        const long long lo = std::max(from, 0LL), hi = std::min(to, size - 1);
        const long long at = minorStart;
        if (lo <= hi && at >= 0 && at < (steep ? w : h)) {
            if (steep) {
                for (long long py = lo; py <= hi; ++py)
                    Put(bits[py * stride + at], color, changed);
            } else {
                std::uint32_t* const first = bits + at * stride + lo;
                std::uint32_t* const end = bits + at * stride + hi + 1;
                std::uint32_t* const differs =
                    std::find_if(first, end, [color](std::uint32_t p) { return p != color; });
                changed = differs != end;
                std::fill(differs, end, color);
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
            if (penWidth_ == 1) {
                if (px >= 0 && py >= 0 && px < w && py < h)
                    Put(bits[py * stride + px], color, changed);
            } else if (plot(bits, stride, static_cast<int>(px), static_cast<int>(py), color)) {
                changed = true;
            }
            // minor <= major: one carry at most.
            r += 2 * minor;
            if (r >= twoMajor) {
                r -= twoMajor;
                ++q;
            }
        }
    }
    if (!changed)
        return;
    const int reach = penWidth_;
    markDirty(std::min(x0, x) - reach, std::min(y0, y) - reach, std::max(x0, x) + reach,
              std::max(y0, y) + reach);
}

void Canvas::markDirty(int left, int top, int right, int bottom) {
    if (!isVisible())
        return;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, imageWidth_ - 1);
    bottom = std::min(bottom, imageHeight_ - 1);
    if (left > right || top > bottom)
        return;
    for (int row = top / kTile; row <= bottom / kTile; ++row) {
        std::uint8_t* tiles = dirtyTiles_.data() + static_cast<std::size_t>(row) * tileCols_;
        std::fill(tiles + left / kTile, tiles + right / kTile + 1, std::uint8_t{1});
    }
    if (!anyDirty_) {
        anyDirty_ = true;
        flushTimer_.start();
    }
}

void Canvas::flushDirty() {
    if (!anyDirty_)
        return;
    anyDirty_ = false;
    ensureImage();
    const bool known = shown_.size() == image_.size();
    // A frame redraws the whole grid and both traces, mostly onto the very
    // pixels that are on screen already: only tiles that differ from what
    // was last shown go to the window, in runs along each row of tiles.
    const int rows = static_cast<int>(dirtyTiles_.size()) / tileCols_;
    for (int row = 0; row < rows; ++row) {
        std::uint8_t* tiles = dirtyTiles_.data() + static_cast<std::size_t>(row) * tileCols_;
        int runStart = -1;
        for (int col = 0; col <= tileCols_; ++col) {
            bool changed = false;
            if (col < tileCols_ && tiles[col]) {
                tiles[col] = 0;
                changed = !known || syncTile(col, row);
            }
            if (changed && runStart < 0)
                runStart = col;
            if (!changed && runStart >= 0) {
                update(QRect(runStart * kTile, row * kTile, (col - runStart) * kTile, kTile) &
                       image_.rect());
                runStart = -1;
            }
        }
    }
}

bool Canvas::syncTile(int col, int row) {
    const int x0 = col * kTile, n = std::min(kTile, imageWidth_ - x0);
    const int y0 = row * kTile, y1 = std::min(y0 + kTile, imageHeight_);
    const auto* from = reinterpret_cast<const std::uint32_t*>(image_.constBits()) + x0;
    auto* to = reinterpret_cast<std::uint32_t*>(shown_.bits()) + x0;
    const qsizetype fromStride = image_.bytesPerLine() / 4, toStride = shown_.bytesPerLine() / 4;
    // Most tiles are equal: read them whole, without a branch per pixel.
    std::uint32_t differ = 0;
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* a = from + y * fromStride;
        const std::uint32_t* b = to + y * toStride;
        for (int i = 0; i < n; ++i)
            differ |= a[i] ^ b[i];
    }
    if (differ == 0)
        return false;
    for (int y = y0; y < y1; ++y)
        std::copy(from + y * fromStride, from + y * fromStride + n, to + y * toStride);
    return true;
}

void Canvas::recordShown(const QRegion& region) {
    if (shown_.size() != image_.size()) {
        // The picture has no transparent pixel: until painted, every
        // pixel of this one differs from it.
        shown_ = QImage(image_.size(), QImage::Format_ARGB32);
        shown_.fill(0u);
    }
    for (const QRect& r : region) {
        const QRect c = r & image_.rect();
        if (c.isEmpty())
            continue;
        const std::size_t bytes = static_cast<std::size_t>(c.width()) * 4;
        for (int y = c.top(); y <= c.bottom(); ++y)
            std::memcpy(shown_.scanLine(y) + c.left() * 4, image_.constScanLine(y) + c.left() * 4,
                        bytes);
    }
}

void Canvas::setTextFont(const QFont& font) {
    font_ = font;
    font_.setStyleStrategy(QFont::NoAntialias);
    buildGlyphs();
}

void Canvas::buildGlyphs() {
    // Printable ASCII is rendered once into masks, so drawing a label is a
    // copy of set pixels with nothing to allocate.
    const QFontMetrics metrics(font_);
    glyphHeight_ = metrics.height();
    glyphMask_.clear();
    for (int c = 32; c < 127; ++c) {
        const QChar ch(c);
        const int width = metrics.horizontalAdvance(ch);
        Glyph& g = glyphs_[c];
        g.offset = static_cast<int>(glyphMask_.size());
        g.width = width;
        if (width <= 0)
            continue;
        QImage cell(width, glyphHeight_, QImage::Format_RGB32);
        cell.fill(Qt::black);
        QPainter p(&cell);
        p.setFont(font_);
        p.setPen(Qt::white);
        p.drawText(0, metrics.ascent(), QString(ch));
        p.end();
        for (int y = 0; y < glyphHeight_; ++y)
            for (int x = 0; x < width; ++x)
                glyphMask_.push_back(qGreen(cell.pixel(x, y)) > 127 ? 1 : 0);
    }
}

void Canvas::textOut(int x, int y, std::string_view text) {
    ensureImage();
    const int startX = x;
    std::uint32_t* bits = reinterpret_cast<std::uint32_t*>(image_.bits());
    const qsizetype stride = image_.bytesPerLine() / 4;
    const int w = imageWidth_, h = imageHeight_;
    bool changed = false;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 32 || c >= 127)
            continue;
        const Glyph& g = glyphs_[c];
        const std::uint8_t* mask = glyphMask_.data() + g.offset;
        for (int gy = 0; gy < glyphHeight_; ++gy) {
            const int py = y + gy;
            if (py < 0 || py >= h)
                continue;
            std::uint32_t* row = bits + py * stride;
            for (int gx = 0; gx < g.width; ++gx) {
                const int px = x + gx;
                if (mask[gy * g.width + gx] && px >= 0 && px < w)
                    Put(row[px], fontColor_, changed);
            }
        }
        x += g.width;
    }
    if (changed)
        markDirty(startX, y, x, y + glyphHeight_);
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
    QPainter p(&image_);
    p.setFont(font_);
    p.setPen(QColor::fromRgb(fontColor_));
    const QFontMetrics metrics(font_);
    p.drawText(x, y + metrics.ascent(), text);
    markDirty(x, y, x + metrics.horizontalAdvance(text), y + metrics.height());
}

void Canvas::clear() {
    ensureImage();
    image_.fill(Qt::black);
    markDirty(0, 0, width(), height());
}

void Canvas::paintEvent(QPaintEvent* event) {
    ensureImage();
    QPainter p(this);
    p.drawImage(event->rect(), image_, event->rect());
    recordShown(event->region());
}

void Canvas::resizeEvent(QResizeEvent* event) {
    ensureImage();
    QWidget::resizeEvent(event);
    emit resized();
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event->button(), event->position().toPoint());
    QWidget::mousePressEvent(event);
}
