// The menu of a right click on a window's screen, that features add their
// items to.
#include "ScreenMenu.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QMenu* RightClick(QWidget& window, QPoint at) {
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, at);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Empty, it does not open; each group of items comes after a separator;
// a right click on a control lying on the screen is not the screen's.
TEST(ScreenMenu, OpensWithItsGroupsOnTheBareScreen) {
    QWidget screen;
    screen.resize(300, 200);
    QWidget control(&screen);
    control.setGeometry(10, 10, 50, 20);
    ScreenMenu menu(&screen);
    int opened = 0;
    QObject::connect(&menu, &ScreenMenu::aboutToOpen, [&] { ++opened; });
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));

    EXPECT_EQ(RightClick(screen, {150, 100}), nullptr);
    menu.addGroup()->addAction(QStringLiteral("a"));
    menu.addGroup()->addAction(QStringLiteral("b"));
    menu.addGroup()->addMenu(QStringLiteral("c"));
    QStringList items;
    for (QAction* action : menu.menu()->actions())
        items << (action->isSeparator() ? QStringLiteral("|") : action->text());
    EXPECT_EQ(items, (QStringList{"a", "|", "b", "|", "c"}));

    QMenu* popup = RightClick(screen, {150, 100});
    EXPECT_EQ(popup, menu.menu());
    EXPECT_EQ(opened, 1);
    if (popup != nullptr)
        popup->close();
    EXPECT_EQ(RightClick(screen, {20, 15}), nullptr);
    EXPECT_EQ(opened, 1);
}

} // namespace
