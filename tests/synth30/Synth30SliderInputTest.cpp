// A harmonic slider through the keyboard and the middle button, as a user
// meets them on the horizontal bars.
#include "Synth30Fixture.h"

#include "PeriodSynthesis.h"
#include "ScrollBarDriver.h"

using ovtone30::SynthesizePeriod;

// Up and Down step a horizontal bar as Left and Right do; each step is a
// line step, which draws and plays the new setting.
TEST_F(Synth30Window, EveryArrowKeyStepsAHarmonicSlider) {
    const struct {
        Qt::Key key;
        int a2;
        const char* text;
    } cases[] = {
        {Qt::Key_Down, 1, " 1"},
        {Qt::Key_Right, 2, " 2"},
        {Qt::Key_Up, 1, " 1"},
        {Qt::Key_Left, 0, " 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        player.calls.clear();
        PressKeyOn(Bar(2), c.key);
        EXPECT_EQ(Bar(2)->value(), c.a2);
        EXPECT_EQ(Edit(2)->text(), c.text);
        EXPECT_EQ(player.calls, kRebuild);
        EXPECT_EQ(PlayedSamples(), SynthesizePeriod(Amplitudes({{1, 50}, {2, c.a2}})));
    }
}

// The window's own middle click stops the tone; on a slider it does nothing.
TEST_F(Synth30Window, MiddleClickOnASliderLeavesSliderAndTone) {
    Choose("START1");
    player.calls.clear();
    const QImage before = Picture();
    for (const QStyle::SubControl part :
         {QStyle::SC_ScrollBarAddPage, QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSlider}) {
        SCOPED_TRACE(part);
        QTest::mouseClick(Bar(3), Qt::MiddleButton, {},
                          ScrollBarDriver::partRect(Bar(3), part).center());
        EXPECT_EQ(Bar(3)->value(), 0);
        EXPECT_EQ(Edit(3)->text(), " 0");
    }
    EXPECT_TRUE(player.calls.empty());
    EXPECT_EQ(Picture(), before);
}
