#pragma once

#include <QKeySequence>

class QAction;
class QWidget;

// A command of `window` that `keys` give anywhere in it, with no menu open;
// the action is the window's, named `objectName`.
QAction* AddWindowShortcut(QWidget& window, const char* objectName, const QKeySequence& keys);
