#pragma once

#include <QObject>

class QMenu;
class QWidget;

// The menu that a right click on a window's screen opens: on the screen
// itself, not on the controls that lie on it. Features offer their items
// by adding them to menu(), each set after a separator (addGroup); while
// the menu is empty a right click does nothing. The keyboard reaches it
// too: the screen is a Tab stop (drawing its focus frame), and Shift+F10
// or the Menu key there opens the menu with its first item chosen.
class ScreenMenu final : public QObject {
    Q_OBJECT
public:
    explicit ScreenMenu(QWidget* screen);
    ~ScreenMenu() override;

    QMenu* menu() const { return menu_; }
    // The menu to add a set of items to; a separator parts it from the
    // items before.
    QMenu* addGroup();

    // As from the keyboard: the menu over the screen's middle.
    void openFromKeyboard();

signals:
    // Before the menu opens, for items that show a state.
    void aboutToOpen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Open(const QPoint& pos);

    QWidget* screen_;
    QMenu* menu_;
};
