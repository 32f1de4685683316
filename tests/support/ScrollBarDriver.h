#pragma once

#include <QScrollBar>
#include <QStyle>

#include <functional>

// Drives a scroll bar the way a user does: real mouse events on its arrows,
// track and thumb, at the places the current style draws them.
namespace ScrollBarDriver {

QRect partRect(QScrollBar* bar, QStyle::SubControl part);

void clickAddArrow(QScrollBar* bar); // right or lower arrow
void clickSubArrow(QScrollBar* bar); // left or upper arrow
void clickTrackAfterThumb(QScrollBar* bar);
void clickTrackBeforeThumb(QScrollBar* bar);

// Presses on the thumb, moves it step by step to where `value` lies and
// releases it there. onEachMove, if given, runs after every move.
void dragThumbTo(QScrollBar* bar, int value, const std::function<void()>& onEachMove = {});

} // namespace ScrollBarDriver
