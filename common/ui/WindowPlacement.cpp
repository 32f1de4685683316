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

// Keeps the size the user left the window at.
class SizeKeeper final : public QObject {
public:
    SizeKeeper(QWidget& window, QString key) : QObject(&window), key_(std::move(key)) {
        setObjectName(kName);
        window.installEventFilter(this);
    }

    // Found by its name: the class has no meta-object of its own to be
    // told apart from a window's other children by.
    static constexpr const char* kName = "WindowSizeKeeper";

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close || event->type() == QEvent::Hide) {
            auto* window = static_cast<QWidget*>(watched);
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
    if (screen == nullptr)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize area = screen->availableGeometry().size();
    return QSize(static_cast<int>(area.width() * kMostOfTheScreen),
                 static_cast<int>(area.height() * kMostOfTheScreen));
}

void PlaceOnScreen(QWidget& window, QSize preferred, const QString& key) {
    const QSize kept = QSettings().value(SizeKey(key)).toSize();
    QSize size = kept.isValid() && !kept.isEmpty() ? kept : preferred;
    size = size.boundedTo(LargestWindowSize(window)).expandedTo(window.minimumSizeHint());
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
    if (window.findChild<QObject*>(QLatin1String(SizeKeeper::kName), Qt::FindDirectChildrenOnly) ==
        nullptr)
        new SizeKeeper(window, key);
}
