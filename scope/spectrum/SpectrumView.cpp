/*
 * Draws the spectrum in a widget and turns mouse and key input into cursor moves and changes of
 * the frequency axis. Painting has two layers: the grid and labels are kept in a pixmap, redrawn
 * when its key of size, pixel ratio and axes no longer matches, and the lines go over it at each
 * paint. Input handlers change the axis or the cursor, ask for a repaint and emit a signal for the
 * owner. The owner can also change the axes through the returned references; that is noticed when
 * the keys are next compared, in setPicture or paintEvent.
 */
#include "SpectrumView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace duoscope {

namespace {

// The zoom factor for one wheel notch or key press. Two notches make 0.8 * 0.8 = 0.64, and the
// minus key uses the inverse, 1.25.
constexpr double kZoomStep = 0.8;
constexpr double kPanStep = 0.1;

} // namespace

SpectrumView::SpectrumView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the widget before paintEvent, so the frame pixmap has to cover all of
    // it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    scratch_.reserve(4096);
}

QSize SpectrumView::sizeHint() const {
    return {fontMetrics().height() * 50, fontMetrics().height() * 20};
}

QSize SpectrumView::minimumSizeHint() const {
    return {fontMetrics().height() * 20, fontMetrics().height() * 10};
}

// The axis pointers and the cursor inside the given picture do not matter: paint and paintEvent
// work on a copy in which they set the view's own.
void SpectrumView::setPicture(const SpectrumPicture& picture) {
    picture_ = picture;
    // Only the lines change, unless the axes did: the frame stays as drawn.
    if (frameKey_ == currentFrameKey() && !frame_.isNull())
        update(plotArea().adjusted(-2, -fontMetrics().height(), 2, 2)); // the peak's mark above
    else
        update();
}

SpectrumView::FrameKey SpectrumView::currentFrameKey() const {
    return {size(),          devicePixelRatioF(), frequency_.scale(), frequency_.from(),
            frequency_.to(), level_.top(),        level_.unit()};
}

void SpectrumView::setCursorHz(double hz) {
    // NaN passes unclamped and removes the cursor. A logarithmic axis has no place for 0 Hz, so
    // its lower limit is kLowestLogHz.
    if (std::isfinite(hz))
        hz = std::clamp(
            hz,
            frequency_.scale() == FrequencyAxis::Scale::Linear ? 0.0 : FrequencyAxis::kLowestLogHz,
            FrequencyAxis::kTopHz);
    // NaN never equals itself; without the second test, clearing an absent cursor would repaint
    // and emit again each time.
    if (hz == cursor_ || (std::isnan(hz) && std::isnan(cursor_)))
        return;
    cursor_ = hz;
    update();
    emit cursorMoved(hz);
}

// Draws frame and lines straight into the given area. The cached pixmap is not used, as it fits
// only the widget's own size and pixel ratio.
void SpectrumView::paint(QPainter& painter, const QRect& area) {
    SpectrumPicture p = picture_;
    p.frequency = &frequency_;
    p.level = &level_;
    p.cursorHz = cursor_;
    painter.setFont(font());
    PaintSpectrum(painter, area, p, scratch_);
}

void SpectrumView::paintEvent(QPaintEvent*) {
    SpectrumPicture p = picture_;
    p.frequency = &frequency_;
    p.level = &level_;
    p.cursorHz = cursor_;
    // The grid and the labels change with the axes only.
    const FrameKey key{size(),          devicePixelRatioF(), frequency_.scale(), frequency_.from(),
                       frequency_.to(), level_.top(),        level_.unit()};
    if (!(key == frameKey_) || frame_.isNull()) {
        // The pixmap is sized in device pixels and then told its ratio, so drawing goes on in
        // widget coordinates: at ratio 2 an 800 by 600 widget gets 1600 by 1200 pixels.
        frame_ = QPixmap(size() * key.ratio);
        frame_.setDevicePixelRatio(key.ratio);
        QPainter framePainter(&frame_);
        framePainter.setFont(font());
        PaintSpectrumFrame(framePainter, rect(), p);
        frameKey_ = key;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, frame_);
    painter.setFont(font());
    PaintSpectrumLines(painter, rect(), p, scratch_);
    // Drawn over the cached frame and not into it, so a change of focus needs no new pixmap. The
    // inset of 1 keeps the pen of width 2 inside the widget.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

QRect SpectrumView::plotArea() const {
    return PlotArea(rect(), fontMetrics());
}

// The result is not limited: a point left of the plot gives a negative value, which the callers
// bound, zoomAbout by position and setCursorHz by frequency. The divisor of at least 1 covers a
// plot without width.
double SpectrumView::positionAt(double x) const {
    const QRect plot = plotArea();
    return (x - plot.left()) / std::max(plot.width(), 1);
}

void SpectrumView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    pressed_ = true;
    dragged_ = false;
    pressedAt_ = event->position().toPoint();
    pressedFrom_ = frequency_.from();
    pressedTo_ = frequency_.to();
}

void SpectrumView::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_)
        return;
    const int dx = event->position().toPoint().x() - pressedAt_.x();
    // Up to 3 pixels of movement still count as a click. Once past that, the gesture stays a drag
    // even if the pointer returns to its start.
    if (!dragged_ && std::abs(dx) < 4)
        return;
    dragged_ = true;
    // Each move goes back to the range at the press and pans by the whole offset, so steps do not
    // add up. Dragging 100 pixels right on a plot 800 wide pans by −0.125.
    frequency_.show(pressedFrom_, pressedTo_);
    frequency_.pan(-static_cast<double>(dx) / std::max(plotArea().width(), 1));
    update();
    emit viewChanged();
}

void SpectrumView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_)
        return QWidget::mouseReleaseEvent(event);
    pressed_ = false;
    if (!dragged_)
        setCursorHz(frequency_.frequency(positionAt(event->position().x())));
}

void SpectrumView::wheelEvent(QWheelEvent* event) {
    // Qt reports 120 units for a usual notch; finer wheels send less, so 60 is half a notch and a
    // factor of about 0.89. Purely horizontal scrolling gives 0 and is left alone.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0.0)
        return;
    zoomAbout(std::pow(kZoomStep, notches), positionAt(event->position().x()));
    event->accept();
}

void SpectrumView::zoomAbout(double factor, double position) {
    frequency_.zoom(factor, std::clamp(position, 0.0, 1.0));
    update();
    emit viewChanged();
}

// Steps in positions on the screen, so a pixel is a pixel on either scale. Without a cursor it
// starts from the middle; a cursor outside the shown range is first brought to the nearer edge.
void SpectrumView::moveCursorBy(int pixels) {
    const QRect plot = plotArea();
    double position = std::isfinite(cursor_) ? frequency_.position(cursor_) : 0.5;
    position =
        std::clamp(position, 0.0, 1.0) + static_cast<double>(pixels) / std::max(plot.width(), 1);
    setCursorHz(frequency_.frequency(std::clamp(position, 0.0, 1.0)));
}

void SpectrumView::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // Keyboard zoom keeps to the cursor, to the nearer edge if the cursor is out of view, or to
    // the middle if there is none.
    const double cursorAt =
        std::isfinite(cursor_) ? std::clamp(frequency_.position(cursor_), 0.0, 1.0) : 0.5;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int sign = event->key() == Qt::Key_Left ? -1 : 1;
        if (ctrl) {
            frequency_.pan(sign * kPanStep);
            update();
            emit viewChanged();
        } else {
            moveCursorBy(sign * (shift ? 10 : 1));
        }
        return;
    }
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomAbout(kZoomStep, cursorAt);
        return;
    case Qt::Key_Minus:
        zoomAbout(1 / kZoomStep, cursorAt);
        return;
    case Qt::Key_Home:
        frequency_.showAll();
        update();
        emit viewChanged();
        return;
    default:
        // Keys not used here go to the base class, which lets them travel on to the parent.
        QWidget::keyPressEvent(event);
    }
}

} // namespace duoscope
