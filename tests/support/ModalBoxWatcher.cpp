/*
 * Polls from the event loop every 5 ms, which goes on inside a message box's exec(), records what
 * a visible box shows and then closes it with Ok.
 */
#include "ModalBoxWatcher.h"

#include <QAbstractButton>
#include <QApplication>

ModalBoxWatcher::ModalBoxWatcher() {
    connect(&timer_, &QTimer::timeout, this, &ModalBoxWatcher::poll);
    timer_.start(5);
}

void ModalBoxWatcher::poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible())
        return;
    Seen s{box->windowTitle(), box->text(), box->icon(), {}};
    for (QAbstractButton* b : box->buttons())
        s.buttons << b->text();
    seen_.push_back(s);
    box->done(QMessageBox::Ok);
}
