/*
 * Hangs a window-wide shortcut on a widget; the action belongs to the widget and fires only
 * because addAction() attaches it.
 */
#include "WindowShortcut.h"

#include <QAction>
#include <QWidget>

QAction* AddWindowShortcut(QWidget& window, const char* objectName, const QKeySequence& keys) {
    auto* action = new QAction(&window);
    action->setObjectName(QString::fromLatin1(objectName));
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
    return action;
}
