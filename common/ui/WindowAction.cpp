/*
 * Makes an action owned by the window; adding it to the window is what brings its shortcut to
 * life.
 */
#include "WindowAction.h"

#include <QAction>
#include <QWidget>

QAction* AddWindowAction(QWidget& window, const char* name, const QKeySequence& keys) {
    auto* a = new QAction(&window);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(keys);
    a->setShortcutContext(Qt::WindowShortcut);
    window.addAction(a);
    return a;
}
