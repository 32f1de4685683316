/*
 * Restores a window's size from the settings, fits it to the screen and moves the window only if
 * it would stick out. The first placing also leaves a keeper on the window, an event filter that
 * writes the size back under the same key, which closes the circle for the next start.
 */
#include "WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace {

constexpr double kMostOfTheScreen = 0.9;

QString SizeKey(const QString& key) {
    return QStringLiteral("windows/%1/size").arg(key);
}

// Keeps the size the user left the window at. Found again by its name: it
// has no meta-object of its own for findChild to tell it from any QObject.
const QString kKeeperName = QStringLiteral("SizeKeeper");
class SizeKeeper final : public QObject {
public:
    // The window is the parent, so the keeper lives as long as the window and needs no other
    // owner.
    SizeKeeper(QWidget& window, QString key) : QObject(&window), key_(std::move(key)) {
        setObjectName(kKeeperName);
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close || event->type() == QEvent::Hide) {
            auto* window = static_cast<QWidget*>(watched);
            // A close event comes while the window is still visible, so its size is kept then. A
            // hide event comes when visibility is already off and is let through by its type.
            // Closing a window that is already hidden writes nothing.
            if (window->isVisible() || event->type() == QEvent::Hide)
                QSettings().setValue(SizeKey(key_), window->size());
        }
        return false;
    }

private:
    QString key_;
};

const QScreen* ScreenOf(const QWidget& window) {
    if (const QScreen* s = window.screen())
        return s;
    return QGuiApplication::primaryScreen();
}

} // namespace

QSize LargestWindowSize(const QWidget& window) {
    const QScreen* screen = ScreenOf(window);
    // With no screen to measure, Qt's own widget limit stands in, so the size is in effect
    // unbounded.
    if (screen == nullptr)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize area = screen->availableGeometry().size();
    return QSize(static_cast<int>(area.width() * kMostOfTheScreen),
                 static_cast<int>(area.height() * kMostOfTheScreen));
}

void PlaceOnScreen(QWidget& window, QSize preferred, const QString& key) {
    const QSize kept = QSettings().value(SizeKey(key)).toSize();
    QSize size = kept.isValid() && !kept.isEmpty() ? kept : preferred;
    // On an available area of 1000x800 the limit is 900x720: a kept 1200x300 is cut to 900x300,
    // and a minimum hint of 400x350 then raises it to 900x350.
    size = size.boundedTo(LargestWindowSize(window)).expandedTo(window.minimumSizeHint());
    // The minimum hint can itself exceed the limit, so the limit is applied again and has the last
    // word.
    size = size.boundedTo(LargestWindowSize(window));
    window.resize(size);
    if (const QScreen* screen = ScreenOf(window)) {
        const QRect area = screen->availableGeometry();
        QRect frame(window.pos(), size);
        if (!area.contains(frame)) {
            frame.moveCenter(area.center());
            window.move(frame.topLeft());
        }
    }
    // Placing the same window again adds no second keeper; the first one stays, with the key it
    // was given.
    if (window.findChild<QObject*>(kKeeperName, Qt::FindDirectChildrenOnly) == nullptr)
        new SizeKeeper(window, key);
}
