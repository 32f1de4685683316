/*
 * Turns requests such as a click on an arrow or a drag to a value into mouse events sent straight
 * to the scroll bar. Positions come from the bar's own style, asked through an option filled from
 * the bar's current state, so they follow the style, size and range in use. Clicks press and
 * release at the centre of a part; a drag presses the thumb, moves pixel by pixel, corrects the
 * end position and then releases.
 */
#include "ScrollBarDriver.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleOptionSlider>

namespace {

QStyleOptionSlider optionFor(QScrollBar* bar) {
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.subControls = QStyle::SC_None;
    opt.activeSubControls = QStyle::SC_None;
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.upsideDown = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    return opt;
}

// buttons is what is held after the event: left during press and moves, none on release.
// sendEvent() returns only once the event has been delivered.
void send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
    const QPointF local(pos);
    QMouseEvent ev(type, local, w->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

} // namespace

namespace ScrollBarDriver {

QRect partRect(QScrollBar* bar, QStyle::SubControl part) {
    const QStyleOptionSlider opt = optionFor(bar);
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar);
}

// Plain press and release: QTest would turn quick successive clicks into a
// double click, which a scroll bar takes as a second step.
void click(QScrollBar* bar, QStyle::SubControl part) {
    const QPoint pos = partRect(bar, part).center();
    send(bar, QEvent::MouseButtonPress, pos, Qt::LeftButton);
    send(bar, QEvent::MouseButtonRelease, pos, Qt::NoButton);
}

void clickAddArrow(QScrollBar* bar) {
    click(bar, QStyle::SC_ScrollBarAddLine);
}
void clickSubArrow(QScrollBar* bar) {
    click(bar, QStyle::SC_ScrollBarSubLine);
}
void clickTrackAfterThumb(QScrollBar* bar) {
    click(bar, QStyle::SC_ScrollBarAddPage);
}
void clickTrackBeforeThumb(QScrollBar* bar) {
    click(bar, QStyle::SC_ScrollBarSubPage);
}

void dragThumbTo(QScrollBar* bar, int value, const std::function<void()>& onEachMove) {
    const bool horizontal = bar->orientation() == Qt::Horizontal;
    const QRect thumb = partRect(bar, QStyle::SC_ScrollBarSlider);
    const QRect groove = partRect(bar, QStyle::SC_ScrollBarGroove);
    const int thumbLen = horizontal ? thumb.width() : thumb.height();
    // The thumb's leading edge can travel this far. With a groove at 20 of length 200 and a thumb
    // of 40, span is 160; for value 50 in 0 to 100 the offset is 80 and target is 20 + 20 + 80 =
    // 120.
    const int span = (horizontal ? groove.width() : groove.height()) - thumbLen;
    const int start = horizontal ? groove.left() : groove.top();
    const int target = start + thumbLen / 2 +
                       QStyle::sliderPositionFromValue(bar->minimum(), bar->maximum(), value, span,
                                                       bar->invertedAppearance());
    QPoint pos = thumb.center();
    send(bar, QEvent::MouseButtonPress, pos, Qt::LeftButton);
    // A reference into pos, so changing it moves the point along the bar and leaves the other
    // coordinate alone.
    int& moving = horizontal ? pos.rx() : pos.ry();
    const int step = target > moving ? 1 : -1;
    while (moving != target) {
        moving += step;
        send(bar, QEvent::MouseMove, pos, Qt::LeftButton);
        if (onEachMove)
            onEachMove();
    }
    // Pixels and values do not map one to one: nudge until the thumb says `value`.
    for (int i = 0; i < 64 && bar->sliderPosition() != value; ++i) {
        // On an inverted bar a larger value lies at a smaller pixel, so the direction flips. After
        // 64 moves the thumb is released wherever it is.
        const bool forward = (bar->sliderPosition() < value) != bar->invertedAppearance();
        moving += forward ? 1 : -1;
        send(bar, QEvent::MouseMove, pos, Qt::LeftButton);
        if (onEachMove)
            onEachMove();
    }
    send(bar, QEvent::MouseButtonRelease, pos, Qt::NoButton);
}

} // namespace ScrollBarDriver
