#pragma once

#include <QKeySequence>

class QAction;
class QWidget;

// An action of `window` whose shortcut works anywhere in the window, with
// no menu or button of its own; `name` is its objectName.
QAction* AddWindowAction(QWidget& window, const char* name, const QKeySequence& keys);
