#include "Announce.h"

#include <QAccessible>
#include <QDialog>
#include <QWidget>

namespace {

// A window's notification: no size, no focus, no clicks; a screen reader
// is told it appears each time it has something to say, named by that.
class Announcement final : public QWidget {
    Q_OBJECT
public:
    explicit Announcement(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("Announcement"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
        hide();
    }
    int said = 0;
};

// Where a window's notification lives: a dialog's in the window it belongs
// to. Orca says a notification within a dialog together with the dialog's
// title and every label it holds, its message said twice.
QWidget* Home(const QWidget& from) {
    QWidget* window = from.window();
    while (qobject_cast<QDialog*>(window) != nullptr && window->parentWidget() != nullptr)
        window = window->parentWidget()->window();
    return window;
}

Announcement* Of(const QWidget& window) {
    return window.findChild<Announcement*>(QStringLiteral("Announcement"),
                                           Qt::FindDirectChildrenOnly);
}

} // namespace

void Announce(QWidget& from, const QString& text) {
    QWidget* window = Home(from);
    Announcement* notice = Of(*window);
    if (notice == nullptr)
        notice = new Announcement(window);
    notice->setAccessibleName(text);
    ++notice->said;
    // Shown the first time, which tells of it; said again by telling so.
    if (notice->isHidden()) {
        notice->show();
        return;
    }
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QString LastAnnouncement(const QWidget& window) {
    const Announcement* notice = Of(*Home(window));
    return notice != nullptr ? notice->accessibleName() : QString();
}

int AnnouncementCount(const QWidget& window) {
    const Announcement* notice = Of(*Home(window));
    return notice != nullptr ? notice->said : 0;
}

#include "Announce.moc"
