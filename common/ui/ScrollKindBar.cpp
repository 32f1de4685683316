#include "ScrollKindBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cstdlib>

ScrollKindBar::ScrollKindBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
    setFocusPolicy(Qt::StrongFocus);
    // The bar's own context menu would swallow right clicks the windows use.
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QAbstractSlider::actionTriggered, this, &ScrollKindBar::onAction);
    connect(this, &QAbstractSlider::sliderReleased, this, &ScrollKindBar::onReleased);
}

void ScrollKindBar::setup(int minimum, int maximum, int lineStep, int pageStep, int position) {
    setRange(minimum, maximum);
    setSingleStep(lineStep);
    setPageStep(pageStep);
    setValue(position);
}

void ScrollKindBar::onAction(int action) {
    // sliderPosition() already holds where the action leads; value() does not yet.
    switch (action) {
    case SliderSingleStepSub:
        emit scrolled(ScrollKind::LineUp, sliderPosition());
        break;
    case SliderSingleStepAdd:
        emit scrolled(ScrollKind::LineDown, sliderPosition());
        break;
    case SliderPageStepSub:
        emit scrolled(ScrollKind::PageUp, sliderPosition());
        break;
    case SliderPageStepAdd:
        emit scrolled(ScrollKind::PageDown, sliderPosition());
        break;
    case SliderToMinimum:
        emit scrolled(ScrollKind::Top, sliderPosition());
        break;
    case SliderToMaximum:
        emit scrolled(ScrollKind::Bottom, sliderPosition());
        break;
    case SliderMove:
        emit scrolled(ScrollKind::Track, sliderPosition());
        break;
    default:
        break;
    }
}

void ScrollKindBar::onReleased() {
    emit scrolled(ScrollKind::Position, sliderPosition());
}

void ScrollKindBar::mousePressEvent(QMouseEvent* event) {
    // Styles may jump the thumb to a middle click; the windows ask nothing
    // of that button on a slider, and the window behind must not see it.
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QScrollBar::mousePressEvent(event);
}

void ScrollKindBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QScrollBar::mouseReleaseEvent(event);
    emit scrolled(ScrollKind::EndScroll, value());
}

void ScrollKindBar::keyPressEvent(QKeyEvent* event) {
    // As on the original platform every arrow key steps the bar, whichever
    // way it runs: left and up towards the minimum, right and down away.
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        action = SliderSingleStepSub;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        action = SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        action = SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        action = SliderToMinimum;
        break;
    case Qt::Key_End:
        action = SliderToMaximum;
        break;
    default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    triggerAction(action);
    event->accept();
}

void ScrollKindBar::wheelEvent(QWheelEvent* event) {
    // A wheel notch is a line step, not a drag of the thumb.
    const QPoint delta = event->angleDelta();
    const int steps = (delta.y() != 0 ? delta.y() : delta.x()) / 120;
    for (int i = 0; i < std::abs(steps); ++i)
        triggerAction(steps > 0 ? SliderSingleStepSub : SliderSingleStepAdd);
    event->accept();
}
