// A click on a generator bar's track moves it by its page step: 1 where the
// form gives none, 10 on generator 2's amplitude bar.
#include "ScopeFormFixture.h"
#include "ScrollBarDriver.h"

namespace {

using GeneratorPageSteps = ScopeFormFixture;

TEST_F(GeneratorPageSteps, TrackClicksAndPageKeysMoveByThePageStep) {
    const struct {
        const char* showFirst; // menu item, or none
        const char* bar;
        int start, page;
        const char* readout;
        const char* afterPageDown;
    } cases[] = {
        {nullptr, "ScrollBar4", 9000, 1, "Edit13", "514"},
        {"zobrazit2", "ScrollBar406", 500, 1, "Edit409", "501"},
        {"zobrazit2", "ScrollBar403", 1000, 10, "Edit403", "34"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bar);
        SetUp();
        if (c.showFirst)
            Menu(c.showFirst);
        auto* bar = Child<QScrollBar>(c.bar);
        ASSERT_EQ(bar->value(), c.start);
        EXPECT_EQ(bar->pageStep(), c.page);

        ScrollBarDriver::clickTrackAfterThumb(bar);
        EXPECT_EQ(bar->value(), c.start + c.page);
        ScrollBarDriver::clickTrackBeforeThumb(bar);
        EXPECT_EQ(bar->value(), c.start);

        bar->setFocus();
        QTest::keyClick(bar, Qt::Key_PageDown);
        EXPECT_EQ(bar->value(), c.start + c.page);
        EXPECT_EQ(Text(c.readout), QString::fromLatin1(c.afterPageDown));
        QTest::keyClick(bar, Qt::Key_PageUp);
        EXPECT_EQ(bar->value(), c.start);
    }
}

} // namespace
