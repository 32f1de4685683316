// The window "Tlumené kmity" as it opens from the scope: within a
// classroom projector's screen, with every text whole, also after a
// measurement has filled its results.
#include "LookCheck.h"
#include "RingdownPlot.h"
#include "RingdownWindow.h"
#include "ScopeFormFixture.h"

#include <QChartView>

namespace {

using duoscope::RingdownWindow;

class RingdownWindowLook : public ScopeFormFixture {
protected:
    void SetUp() override {
        ScopeFormFixture::SetUp();
        Menu("RingdownAction");
        window = form->ringdownWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    RingdownWindow* window = nullptr;
};

TEST_F(RingdownWindowLook, FitsAProjectorsScreenWithEveryTextWhole) {
    const QSize room(1000, 700);
    const QSize frame(8, 40);
    EXPECT_LE(window->width() + frame.width(), room.width());
    EXPECT_LE(window->height() + frame.height(), room.height());
    QStringList checked;
    for (const TextCut& cut : CutTexts(*window, &checked))
        ADD_FAILURE() << cut;
    for (const char* name : {"SaveRecord", "SaveResults", "SavePlot", "CopyRecord", "Close",
                             "StartStop", "Step", "Excitation", "Channel"})
        EXPECT_TRUE(checked.contains(QString::fromLatin1(name))) << name;
    auto* chart = window->findChild<QChartView*>(QStringLiteral("RingdownChart"));
    ASSERT_NE(chart, nullptr);
    EXPECT_GE(chart->height(), chart->minimumHeight());
    EXPECT_GE(chart->width(), chart->minimumWidth());
}

} // namespace
