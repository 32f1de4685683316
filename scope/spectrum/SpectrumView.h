#pragma once

#include "SpectrumPainter.h"

#include <QPixmap>
#include <QPoint>
#include <QWidget>

namespace duoscope {

// The live spectrum on the screen (PaintSpectrum) with its cursor. The
// mouse: a click puts the cursor, a drag pans, the wheel zooms about the
// pointer. The keys, with the plot focused: Left and Right move the
// cursor by a pixel (with Shift by ten), Ctrl with them pans by a tenth,
// + and − zoom about the cursor, Home shows the whole band.
class SpectrumView final : public QWidget {
    Q_OBJECT
public:
    explicit SpectrumView(QWidget* parent = nullptr);

    FrequencyAxis& frequencyAxis() { return frequency_; }
    LevelAxis& levelAxis() { return level_; }
    // The lines, the peak's mark and the message; the axes and the cursor
    // are the view's own.
    void setPicture(const SpectrumPicture& picture);
    const SpectrumPicture& picture() const { return picture_; }

    // NaN for none.
    double cursorHz() const { return cursor_; }
    void setCursorHz(double hz);

    // The plot as shown, into any painter (a file's).
    void paint(QPainter& painter, const QRect& area);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void cursorMoved(double hz);
    // The frequency axis moved or zoomed.
    void viewChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect plotArea() const;
    // 0 to 1 across the plot.
    double positionAt(double x) const;
    void moveCursorBy(int pixels);
    void zoomAbout(double factor, double position);

    // The frame of grid and labels as last drawn, and what it was drawn for.
    struct FrameKey {
        QSize size;
        qreal ratio = 0;
        FrequencyAxis::Scale scale = FrequencyAxis::Scale::Linear;
        double from = 0, to = 0, top = 0;
        LevelAxis::Unit unit = LevelAxis::Unit::Millivolts;
        bool operator==(const FrameKey&) const = default;
    };

    FrequencyAxis frequency_;
    LevelAxis level_;
    SpectrumPicture picture_;
    FrameKey currentFrameKey() const;

    QPixmap frame_;
    FrameKey frameKey_;
    QPolygonF scratch_;
    double cursor_ = NAN;
    bool pressed_ = false;
    bool dragged_ = false;
    QPoint pressedAt_;
    double pressedFrom_ = 0.0;
    double pressedTo_ = 0.0;
};

} // namespace duoscope
