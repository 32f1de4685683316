#pragma once

#include <QFont>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// A window's client area: the picture the program draws, with the controls
// on top as children. Drawing goes into a kept picture at once and the paint
// event only shows it, so what is drawn stays exactly as drawn: pixels are
// set without antialiasing, and a line's end point is not painted.
class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);

    void setPenColor(QRgb color) { penColor_ = color | 0xFF000000u; }
    void setPenColor(const QColor& color) { setPenColor(color.rgb()); }
    void setPenWidth(int width) { penWidth_ = width < 1 ? 1 : width; }
    int penWidth() const { return penWidth_; }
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
    // Drawing counts, per tile, the pixels that differ from what the window
    // shows; once control returns to the event loop, only tiles that differ
    // are repainted. Asking for every line would cost an allocation each,
    // and repainting the whole client area would repaint every control on
    // it with each frame.
    void scheduleFlush();
    void flushDirty();
    void recordShown(const QRegion& region);
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Glyph {
        int offset = 0; // into glyphMask_
        int width = 0;  // advance, also the mask's width
    };

    // A hidden widget gets its resize event only when shown; the picture
    // follows the widget's size at once regardless.
    void ensureImage() const;
    void buildGlyphs();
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
    void plot(std::uint32_t* bits, qsizetype stride, int x, int y, QRgb color, bool& changed);
    // Writes the pixel at `p`, which is (x, y), keeping its tile's count.
    void set(std::uint32_t* p, int x, int y, QRgb color, bool& changed) {
        if (*p == color)
            return;
        if (tracking_) {
            const std::uint32_t shown = shownBits_[y * shownStride_ + x];
            differing_[static_cast<std::size_t>(y / kTile * tileCols_ + x / kTile)] +=
                int(color != shown) - int(*p != shown);
        }
        *p = color;
        changed = true;
    }
    QRect tileRect(int col, int row) const;
    void copyToShown(const QRect& r);
    // Counts the differing pixels of every tile that `area` touches afresh.
    void recount(const QRect& area);

    static constexpr int kTile = 32;

    mutable QImage image_;
    // The picture's size, kept here: QImage's accessors are library calls.
    mutable int imageWidth_ = 0, imageHeight_ = 0;
    mutable std::uint32_t* bits_ = nullptr;
    mutable qsizetype stride_ = 0;
    mutable std::uint64_t revision_ = 0;
    // What the window shows of the picture, once a paint made it known.
    QImage shown_;
    std::uint32_t* shownBits_ = nullptr;
    qsizetype shownStride_ = 0;
    mutable bool tracking_ = false;
    // Per tile, row by row: pixels of the picture that differ from shown_.
    mutable std::vector<int> differing_;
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
    bool glyphsBuilt_ = false;
    std::array<Glyph, 128> glyphs_{};
    std::vector<std::uint8_t> glyphMask_; // 1 where a glyph's pixel is set
};
