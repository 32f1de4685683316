// The channel buttons "L+R", "L" and "R" act when a click checks them; a
// click on the button already checked leaves the screen and the trigger
// source alone.
#include "Canvas.h"
#include "ScopeFormFixture.h"

#include <QRadioButton>

namespace {

using ChannelButtons = ScopeFormFixture;

TEST_F(ChannelButtons, OnlyAClickThatChecksAButtonRunsItsHandler) {
    const auto drawn = [this] {
        const QImage& p = form->canvas()->picture();
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                if (p.pixel(x, y) != qRgb(0, 0, 0))
                    return true;
        return false;
    };
    const struct {
        const char* button;
        bool byKey; // the space bar on the focused button, else the mouse
        bool handled;
        int item; // ComboBox4 afterwards
    } cases[] = {
        {"RadioButton5", false, false, 2}, // checked from the start
        {"RadioButton5", true, false, 2},  {"RadioButton3", false, true, 1},
        {"RadioButton3", false, false, 1}, {"RadioButton3", true, false, 1},
        {"RadioButton5", false, true, 0},
    };
    // The trigger source chosen in its box, which the channel buttons reset.
    Choose("ComboBox4", QStringLiteral("od kanálu R"));
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.button << (c.byKey ? " by key" : " by mouse"));
        form->MyIdleEvent();
        ASSERT_TRUE(drawn());
        auto* button = Child<QRadioButton>(c.button);
        if (c.byKey) {
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
        } else {
            QTest::mouseClick(button, Qt::LeftButton);
        }
        EXPECT_TRUE(button->isChecked());
        EXPECT_EQ(drawn(), !c.handled); // a handler clears the screen first
        EXPECT_EQ(Child<QComboBox>("ComboBox4")->currentIndex(), c.item);
    }
}

} // namespace
