#pragma once

#include <QSize>
#include <QString>

class QWidget;

// Where a new window opens and how large: the size it was last closed at
// (kept under `key` in the user's settings), else `preferred`, but never
// more than 90 % of the available area of the screen it opens on, at any
// scale; centred on that screen when it would not fit where it is. The
// size is kept again whenever the window is closed or hidden.
void PlaceOnScreen(QWidget& window, QSize preferred, const QString& key);

// The largest size that `PlaceOnScreen` gives a window on its screen.
QSize LargestWindowSize(const QWidget& window);
