#pragma once

#include "XyPainter.h"

#include <QImage>
#include <QWidget>

namespace duoscope {

// One frame of the live figure in `frame`: `grid` (the same size and
// format, as PaintXyGrid made it) copied in, then the fading trace and the
// dashed ellipse drawn straight into the pixels. `plot` in the window's
// pixels, `ratio` device pixels to one of them. Allocates nothing.
void DrawXyFrame(QImage& frame, const QImage& grid, const XyView& view, const QRectF& plot,
                 qreal ratio);

// The live figure: a picture redrawn at every frame from the view it is
// given, the grid made once per size and axes and copied under the trace.
class XyFigure final : public QWidget {
    Q_OBJECT
public:
    explicit XyFigure(QWidget* parent = nullptr);

    // The view's trace must stay valid until the next frame.
    void setView(const XyView& view);
    const XyView& view() const { return view_; }
    // Draws a frame of the view as it is now.
    void drawFrame();
    long long framesDrawn() const { return frames_; }
    // The last frame, in the screen's pixels.
    const QImage& picture() const { return frame_; }

    QSize sizeHint() const override { return {560, 560}; }
    QSize minimumSizeHint() const override { return {240, 240}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool sameAxes(const XyView& a, const XyView& b) const;
    void makeImages();

    XyView view_;
    QImage grid_;
    QImage frame_;
    bool gridStale_ = true;
    long long frames_ = 0;
};

} // namespace duoscope
