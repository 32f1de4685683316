#include "Notice.h"

#include "Announce.h"

#include <QEvent>

Notice::Notice(QWidget* window, int top, const QString& name) : QLabel(window), top_(top) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(QStringLiteral("QLabel { color: black; background: #ffffe1; "
                                 "border: 1px solid black; padding: 4px 8px; }"));
    hide();
    window->installEventFilter(this);
}

void Notice::showNotice(bool shown) {
    // Hidden, not invisible: a window not yet shown hides its children too.
    if (shown == !isHidden())
        return;
    if (shown) {
        place();
        raise();
    }
    setVisible(shown);
    // Said once as it appears, to a screen reader; it takes no focus.
    if (shown)
        Announce(*parentWidget(), text().simplified());
}

void Notice::place() {
    adjustSize();
    const QWidget* window = parentWidget();
    move((window->width() - width()) / 2, top_);
}

bool Notice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QLabel::eventFilter(watched, event);
}
