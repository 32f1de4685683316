#include "ServerNotice.h"
#include "Announce.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Takes every press, as the scope's canvas does.
class PressCounter final : public QWidget {
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

} // namespace

// The notice is over the window, centred, and in nobody's way: a click on
// it reaches what lies below, and it never takes the focus.
TEST(ServerNotice, ShowsOnlyDuringAnOutageAndBlocksNothing) {
    PressCounter window;
    window.resize(800, 526);
    ServerNotice notice(&window, 64);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(notice.isVisible());

    notice.setOutage(true);
    ASSERT_TRUE(notice.isVisible());
    EXPECT_EQ(notice.text(), QStringLiteral("Zvukový server neodpovídá: nic se nenahrává ani "
                                            "nepřehrává.\nJakmile se server ozve, vše se "
                                            "rozběhne samo."));
    EXPECT_EQ(notice.y(), 64);
    EXPECT_LE(std::abs(notice.geometry().center().x() - 400), 1);
    EXPECT_EQ(notice.focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(&window, Qt::LeftButton, {}, notice.geometry().center());
    EXPECT_EQ(window.presses, 1);

    window.resize(1000, 526);
    EXPECT_LE(std::abs(notice.geometry().center().x() - 500), 1);

    notice.setOutage(false);
    EXPECT_FALSE(notice.isVisible());
}

// A screen reader hears the notice once as it appears, the next outage
// again; the focus stays where it was.
TEST(ServerNotice, IsAnnouncedOncePerOutage) {
    QWidget window;
    window.resize(800, 526);
    ServerNotice notice(&window, 64);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const int before = AnnouncementCount(window);
    for (const bool outage : {true, true, false, true}) {
        notice.setOutage(outage);
        EXPECT_EQ(QApplication::focusWidget() == &notice, false);
    }
    EXPECT_EQ(AnnouncementCount(window), before + 2);
    EXPECT_EQ(LastAnnouncement(window),
              QStringLiteral("Zvukový server neodpovídá: nic se nenahrává ani nepřehrává. Jakmile "
                             "se server ozve, vše se rozběhne samo."));
}
