// A Qt generic plugin that the program-level tests load into the shipped
// programs through QT_QPA_GENERIC_PLUGINS=window_inspector:DIR. The programs
// know nothing of it. Loaded with the application object, it writes
// DIR/state at once, and then every 50 ms what a user would see, and
// carries out what DIR/command asks, as a user would:
//
//   window NAME maximized=0|1 geometry=X,Y,W,H screen=W,H icon=W
//                             (frame; available; the icon's largest size)
//   text NAME=TEXT            (every named edit box of a shown window)
//   label NAME=TEXT           (every named label on show)
//   box TEXT                  (every message box on show)
//   progress NAME=VALUE/MAX   (every named progress bar of a shown window)
//
// Commands: "close" closes the shown main windows, "accept" presses the
// default button of the message boxes on show, "click X Y" clicks the left
// mouse button at (X, Y) of the main window, "grab FILE" saves a picture
// of the main window, "type NAME TEXT" types TEXT over the text of the
// main window's edit box NAME, "dblclick NAME" double-clicks that box,
// "trigger NAME" triggers the menu command or clicks the button of that
// name, as a user would, "keys SEQUENCE" presses a shortcut such as Ctrl+F
// on the main window, "press NAME" clicks the button NAME of any shown window, and "grabwindow
// NAME FILE" saves a picture of the shown window NAME.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGenericPlugin>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

class WindowInspector final : public QObject {
public:
    explicit WindowInspector(const QString& dir) : dir_(dir) {
        // Qt deletes this object only after the event loop's dispatcher; the
        // timer must go with the application, before it.
        auto* timer = new QTimer(QCoreApplication::instance());
        connect(timer, &QTimer::timeout, this, &WindowInspector::tick);
        timer->start(50);
        writeState();
    }

private:
    void tick() {
        runCommand();
        writeState();
    }

    void runCommand() {
        QFile file(dir_ + QStringLiteral("/command"));
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray command = file.readAll().trimmed();
        file.close();
        file.remove();
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* w : windows) {
            if (!w->isVisible())
                continue;
            if (command.startsWith("click ") && w->inherits("QMainWindow")) {
                const QList<QByteArray> xy = command.split(' ');
                if (xy.size() != 3 || w->windowHandle() == nullptr)
                    continue;
                // Not from inside this tick: a message box the click opens
                // runs its own event loop, and the ticks must go on in it.
                QPointer<QWindow> window = w->windowHandle();
                const QPoint at(xy[1].toInt(), xy[2].toInt());
                QTimer::singleShot(0, this, [window, at] {
                    if (window)
                        QTest::mouseClick(window, Qt::LeftButton, {}, at);
                });
                continue;
            }
            if ((command.startsWith("type ") || command.startsWith("dblclick ")) &&
                w->inherits("QMainWindow")) {
                const QList<QByteArray> words = command.split(' ');
                QPointer<QLineEdit> edit =
                    words.size() >= 2 ? w->findChild<QLineEdit*>(QString::fromUtf8(words[1]))
                                      : nullptr;
                if (edit == nullptr)
                    continue;
                const bool type = command.startsWith("type ");
                const QString text = QString::fromUtf8(command.mid(command.indexOf(' ', 5) + 1));
                // Not from inside this tick, as for "click".
                QTimer::singleShot(0, this, [edit, type, text] {
                    if (!edit)
                        return;
                    if (type) {
                        edit->selectAll();
                        QTest::keyClick(edit, Qt::Key_Delete);
                        QTest::keyClicks(edit, text);
                    } else {
                        QTest::mouseDClick(edit, Qt::LeftButton);
                    }
                });
                continue;
            }
            if (command.startsWith("trigger ")) {
                const QString name = QString::fromUtf8(command.mid(8));
                // Later, for the same reason as a click.
                QPointer<QAction> action = w->findChild<QAction*>(name);
                QPointer<QAbstractButton> button = w->findChild<QAbstractButton*>(name);
                QTimer::singleShot(0, this, [action, button] {
                    if (action)
                        action->trigger();
                    else if (button)
                        button->click();
                });
                continue;
            }
            if (command.startsWith("keys ") && w->inherits("QMainWindow")) {
                QPointer<QWindow> window = w->windowHandle();
                const QKeySequence keys(QString::fromUtf8(command.mid(5)));
                QTimer::singleShot(0, this, [window, keys] {
                    if (window)
                        QTest::keySequence(window, keys);
                });
                continue;
            }
            if (command.startsWith("press ")) {
                QPointer<QAbstractButton> button =
                    w->findChild<QAbstractButton*>(QString::fromUtf8(command.mid(6)));
                // A window's own button, not one of a window it owns.
                if (button != nullptr && button->window() == w)
                    QTimer::singleShot(0, this, [button] {
                        if (button)
                            button->click();
                    });
                continue;
            }
            if (command.startsWith("grabwindow ")) {
                const QList<QByteArray> words = command.split(' ');
                if (words.size() == 3 && w->objectName() == QString::fromUtf8(words[1]))
                    w->grab().save(QString::fromUtf8(words[2]));
                continue;
            }
            if (command.startsWith("grab ") && w->inherits("QMainWindow")) {
                w->grab().save(QString::fromUtf8(command.mid(5)));
                continue;
            }
            auto* box = qobject_cast<QMessageBox*>(w);
            if (command == "accept" && box != nullptr) {
                QAbstractButton* button = box->defaultButton();
                if (button == nullptr && !box->buttons().isEmpty())
                    button = box->buttons().first();
                if (button != nullptr)
                    button->click();
            } else if (command == "close" && box == nullptr && !w->inherits("QDialog") &&
                       !w->inherits("QMenu")) {
                w->close();
            }
        }
    }

    void writeState() {
        QByteArray out;
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* w : windows) {
            if (!w->isVisible())
                continue;
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                out += "box " + box->text().toUtf8() + '\n';
                continue;
            }
            if (w->inherits("QDialog") || w->inherits("QMenu"))
                continue;
            const QRect g = w->frameGeometry();
            const QSize screen = w->screen() ? w->screen()->availableSize() : QSize();
            int icon = 0;
            for (const QSize& size : w->windowIcon().availableSizes())
                icon = std::max(icon, size.width());
            out +=
                QStringLiteral("window %1 maximized=%2 geometry=%3,%4,%5,%6 screen=%7,%8 icon=%9\n")
                    .arg(w->objectName())
                    .arg(w->isMaximized() ? 1 : 0)
                    .arg(g.x())
                    .arg(g.y())
                    .arg(g.width())
                    .arg(g.height())
                    .arg(screen.width())
                    .arg(screen.height())
                    .arg(icon)
                    .toUtf8();
            const auto edits = w->findChildren<QLineEdit*>();
            for (QLineEdit* edit : edits)
                if (!edit->objectName().isEmpty())
                    out +=
                        "text " + edit->objectName().toUtf8() + '=' + edit->text().toUtf8() + '\n';
            const auto labels = w->findChildren<QLabel*>();
            for (QLabel* label : labels)
                if (!label->objectName().isEmpty() && label->isVisible() && label->window() == w)
                    out += "label " + label->objectName().toUtf8() + '=' +
                           label->text().toUtf8().replace('\n', ' ') + '\n';
            const auto bars = w->findChildren<QProgressBar*>();
            for (QProgressBar* bar : bars)
                if (!bar->objectName().isEmpty())
                    out += QStringLiteral("progress %1=%2/%3\n")
                               .arg(bar->objectName())
                               .arg(bar->value())
                               .arg(bar->maximum())
                               .toUtf8();
        }
        if (out == last_)
            return;
        QSaveFile file(dir_ + QStringLiteral("/state"));
        if (file.open(QIODevice::WriteOnly) && file.write(out) == out.size() && file.commit())
            last_ = out;
    }

    QString dir_;
    QByteArray last_;
};

} // namespace

class WindowInspectorPlugin final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "window_inspector.json")
public:
    QObject* create(const QString& key, const QString& argument) override {
        if (key != QLatin1String("window_inspector") || argument.isEmpty())
            return nullptr;
        return new WindowInspector(argument); // Qt deletes it at the end
    }
};

#include "WindowInspector.moc"
