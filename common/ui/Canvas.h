#pragma once

#include <QFont>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

// A window's client area: the picture the program draws, with the controls
// on top as children. Drawing goes into a kept picture at once and the paint
// event only shows it, so what is drawn stays exactly as drawn: pixels are
// set without antialiasing, and a line's end point is not painted.
//
// Coordinates are the window's. On a screen whose device pixel ratio is not
// 1 the picture holds the device's pixels: lines are drawn between the
// device pixels of their end points with a pen of as many device pixels,
// texts with glyphs of the device's size, each where it stands at 100 %.
class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);

    void setPenColor(QRgb color) { penColor_ = color | 0xFF000000u; }
    void setPenColor(const QColor& color) { setPenColor(color.rgb()); }
    void setPenWidth(int width) { penWidth_ = width < 1 ? 1 : width; }
    void moveTo(int x, int y) {
        penX_ = x;
        penY_ = y;
    }
    // Draws from the pen position to (x, y) without painting (x, y).
    void lineTo(int x, int y);
    QPoint penPos() const { return {penX_, penY_}; }

    void setFontColor(QRgb color) { fontColor_ = color | 0xFF000000u; }
    void setFontColor(const QColor& color) { setFontColor(color.rgb()); }
    void setTextFont(const QFont& font);
    // Text with its top left corner at (x, y); the cells stay transparent.
    void textOut(int x, int y, std::string_view text);
    void textOut(int x, int y, const QString& text);

    // Clears the whole picture to black at once.
    void clear();

    int clientWidth() const { return width(); }
    int clientHeight() const { return height(); }
    // In device pixels, with its device pixel ratio.
    const QImage& picture() const {
        ensureImage();
        // A copy the caller takes shares the pixels: the next drawing
        // detaches them again.
        bits_ = nullptr;
        return image_;
    }
    // Changes whenever a pixel of the picture may have changed; no two
    // canvases ever have the same value.
    std::uint64_t revision() const {
        ensureImage();
        return revision_;
    }

signals:
    void mousePressed(Qt::MouseButton button, QPoint pos);
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    // Drawing notes, for each pixel it changes, what the window showed there;
    // once control returns to the event loop, only tiles with a pixel that
    // differs from it are repainted. Asking for every line would cost an
    // allocation each, and repainting the whole client area would repaint
    // every control on it with each frame.
    void scheduleFlush();
    void flushDirty();
    void recordShown(const QRegion& region);
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Glyph {
        int offset = 0; // into glyphInk_
        int inked = 0;  // pixels set
        int width = 0;  // advance
    };
    struct Ink {
        std::int16_t x, y; // from the glyph's cell, in the picture's pixels
    };

    // A hidden widget gets its resize event only when shown; the picture
    // follows the widget's size and device pixel ratio at once regardless.
    void ensureImage() const;
    void buildGlyphs();
    // The first device pixel of window pixel `v`; the device pixels of a
    // rectangle; the window pixels a rectangle of device pixels touches,
    // and one more on each side.
    long long toDevice(long long v) const {
        return scaled_ ? static_cast<long long>(std::ceil(static_cast<double>(v) * scale_ - 0.5))
                       : v;
    }
    QRect toDevice(const QRect& r) const;
    QRect toWindow(const QRect& r) const;
    // The device pixels that window pixels touch, and those wholly within
    // them.
    QRect deviceTouched(const QRect& r) const;
    QRect deviceWithin(const QRect& r) const;
    // From (x0, y0) to (x1, y1), both in the picture's pixels, without the
    // end point, with a pen of `width` pixels across the line from `from`
    // pixels beside it; a square pen reaches as far along the line too.
    template <bool Square>
    void drawLine(long long x0, long long y0, long long x1, long long y1, int width, int from);
    // lineTo on a scaled screen; apart, so that the window's own lines stay
    // drawn within lineTo.
    [[gnu::noinline]] void scaledLine(int x0, int y0, int x, int y);
    // The picture's pixels, fetched again only after they may have moved:
    // QImage::bits() is a library call that detaches each time.
    std::uint32_t* writableBits() {
        if (bits_ == nullptr) {
            bits_ = reinterpret_cast<std::uint32_t*>(image_.bits());
            stride_ = image_.bytesPerLine() / 4;
        }
        return bits_;
    }
    void changedPicture() const;
    void plot(std::uint32_t* bits, qsizetype stride, int x, int y, int width, QRgb color,
              bool& changed);
    // Writes the pixel at `p`, which is (x, y).
    void set(std::uint32_t* p, int x, int y, QRgb color, bool& changed) {
        if (*p == color)
            return;
        if (tracking_)
            note(x, y, *p);
        *p = color;
        changed = true;
    }
    // Keeps what the window shows at (x, y), before the pixel's first change
    // since the last flush.
    void note(int x, int y, QRgb shown) {
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(imageWidth_) +
                              static_cast<std::size_t>(x);
        std::uint64_t& word = noted_[i / 64];
        const std::uint64_t bit = std::uint64_t{1} << (i % 64);
        if ((word & bit) != 0)
            return;
        if (changes_.size() == kMaxChanges) {
            dirty_[tileIndex(x, y)] = 1;
            return;
        }
        word |= bit;
        changes_.push_back({x, y, shown});
    }
    std::size_t tileIndex(int x, int y) const {
        return static_cast<std::size_t>(y / kTile * tileCols_ + x / kTile);
    }
    QRect tileRect(int col, int row) const;

    static constexpr int kTile = 32;
    // More changes than this between two flushes send their tiles whole.
    static constexpr std::size_t kMaxChanges = 16384;

    mutable QImage image_;
    // The picture's size, kept here: QImage's accessors are library calls.
    mutable int imageWidth_ = 0, imageHeight_ = 0;
    // The window size the picture is for.
    mutable QSize size_;
    // Device pixels per window pixel, and whether that is not 1.
    mutable qreal scale_ = 1.0;
    mutable bool scaled_ = false;
    // The screen's, looked up when the widget is shown, resized, painted or
    // moved to another screen: asking for it costs more than drawing a
    // short line.
    void followScreen() { screenScale_ = devicePixelRatioF(); }
    qreal screenScale_ = 1.0;
    mutable std::uint32_t* bits_ = nullptr;
    mutable qsizetype stride_ = 0;
    mutable std::uint64_t revision_ = 0;
    // Whether a paint made what the window shows known. From then on, the
    // window shows the picture as it was at the last flush or paint, except
    // where changes_ says otherwise: a copy of the whole picture would cost
    // as much memory as the picture.
    mutable bool tracking_ = false;
    struct Change {
        int x, y;
        QRgb shown;
    };
    // The pixels changed since the last flush, each once, with what the
    // window shows there; noted_ has a bit per pixel, set for those.
    mutable std::vector<Change> changes_;
    mutable std::vector<std::uint64_t> noted_;
    // Per tile, row by row: to be sent whole at the next flush.
    mutable std::vector<std::uint8_t> dirty_;
    mutable int tileCols_ = 0;
    QTimer flushTimer_;
    bool flushPending_ = false;
    QRgb penColor_ = 0xFF000000u;
    QRgb fontColor_ = 0xFF000000u;
    int penWidth_ = 1;
    int penX_ = 0;
    int penY_ = 0;
    QFont font_;
    int glyphHeight_ = 0;
    mutable bool glyphsBuilt_ = false;
    std::array<Glyph, 128> glyphs_{};
    // The set pixels of every glyph, row by row: a label's cells are mostly
    // empty.
    std::vector<Ink> glyphInk_;
};
