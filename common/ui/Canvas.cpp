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

void Canvas::ensureImage() const {
    const QSize want = size().expandedTo(QSize(1, 1));
    if (want != image_.size()) {
        image_ = QImage(want, QImage::Format_RGB32);
        image_.fill(Qt::black);
    }
}

// A wide pen paints a square around the point.
void Canvas::plot(std::uint32_t* bits, qsizetype stride, int w, int h, int x, int y, QRgb color) {
    const int lo = -(penWidth_ - 1) / 2, hi = penWidth_ / 2;
    for (int py = y + lo; py <= y + hi; ++py) {
        if (py < 0 || py >= h)
            continue;
        std::uint32_t* row = bits + py * stride;
        for (int px = x + lo; px <= x + hi; ++px)
            if (px >= 0 && px < w)
                row[px] = color;
    }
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
    const int majorSign = (steep ? dy : dx) < 0 ? -1 : 1;
    const int minorSign = (steep ? dx : dy) < 0 ? -1 : 1;
    const long long majorStart = steep ? y0 : x0;
    const long long minorStart = steep ? x0 : y0;

    // Only the steps whose major coordinate can touch the picture are walked;
    // the minor coordinate at step t is the line's value rounded half up.
    const long long margin = penWidth_;
    const long long limit = (steep ? image_.height() : image_.width()) + margin;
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
    // Read once per line: QImage's size accessors are calls into the library.
    const int w = image_.width(), h = image_.height();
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
                    bits[py * stride + at] = penColor_;
            } else {
                std::fill(bits + at * stride + lo, bits + at * stride + hi + 1, penColor_);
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
                    bits[py * stride + px] = penColor_;
            } else {
                plot(bits, stride, w, h, static_cast<int>(px), static_cast<int>(py), penColor_);
            }
            r += 2 * minor;
            while (r >= twoMajor) {
                r -= twoMajor;
                ++q;
            }
        }
    }
    const int reach = penWidth_;
    markDirty(std::min(x0, x) - reach, std::min(y0, y) - reach, std::max(x0, x) + reach,
              std::max(y0, y) + reach);
}

void Canvas::markDirty(int left, int top, int right, int bottom) {
    if (!isVisible())
        return;
    if (dirtyRight_ < dirtyLeft_) {
        dirtyLeft_ = left;
        dirtyTop_ = top;
        dirtyRight_ = right;
        dirtyBottom_ = bottom;
        flushTimer_.start();
        return;
    }
    dirtyLeft_ = std::min(dirtyLeft_, left);
    dirtyTop_ = std::min(dirtyTop_, top);
    dirtyRight_ = std::max(dirtyRight_, right);
    dirtyBottom_ = std::max(dirtyBottom_, bottom);
}

void Canvas::flushDirty() {
    const QRect dirty =
        QRect(QPoint(dirtyLeft_, dirtyTop_), QPoint(dirtyRight_, dirtyBottom_)) & rect();
    dirtyRight_ = dirtyLeft_ - 1;
    if (dirty.isEmpty())
        return;
    ensureImage();
    if (shown_.size() != image_.size()) {
        update(dirty);
        return;
    }
    // A frame redraws the whole grid and both traces, but mostly onto the
    // very pixels that are on screen already: only tiles that differ from
    // what was last shown go to the window, in runs along each row of tiles.
    const QRect area = dirty & image_.rect();
    const int firstCol = area.left() / kTile, lastCol = area.right() / kTile;
    for (int top = area.top() / kTile * kTile; top <= area.bottom(); top += kTile) {
        const int y0 = std::max(top, area.top()), y1 = std::min(top + kTile - 1, area.bottom());
        int runStart = -1;
        for (int col = firstCol; col <= lastCol + 1; ++col) {
            const bool changed = col <= lastCol && syncTile(area, col, y0, y1);
            if (changed && runStart < 0)
                runStart = col;
            if (!changed && runStart >= 0) {
                const int x0 = std::max(runStart * kTile, area.left());
                const int x1 = std::min(col * kTile - 1, area.right());
                update(QRect(QPoint(x0, y0), QPoint(x1, y1)));
                runStart = -1;
            }
        }
    }
}

bool Canvas::syncTile(const QRect& area, int col, int y0, int y1) {
    const int x0 = std::max(col * kTile, area.left());
    const int x1 = std::min(col * kTile + kTile - 1, area.right());
    const std::size_t bytes = static_cast<std::size_t>(x1 - x0 + 1) * 4;
    int y = y0;
    while (y <= y1 && std::memcmp(image_.constScanLine(y) + x0 * 4,
                                  shown_.constScanLine(y) + x0 * 4, bytes) == 0)
        ++y;
    if (y > y1)
        return false;
    for (; y <= y1; ++y)
        std::memcpy(shown_.scanLine(y) + x0 * 4, image_.constScanLine(y) + x0 * 4, bytes);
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
    const int w = image_.width(), h = image_.height();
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
                    row[px] = fontColor_;
            }
        }
        x += g.width;
    }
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
