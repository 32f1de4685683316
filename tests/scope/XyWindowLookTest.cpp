// The window "XY (Lissajousovy obrazce)" as it opens from the scope: on a
// classroom projector's screen, with every text whole, also at the
// desktop's larger scales.
#include "LookCheck.h"
#include "ScopeFormFixture.h"
#include "Signals.h"
#include "XyWindow.h"

#include <QCheckBox>
#include <QLabel>

#include <numbers>

namespace {

using duoscope::XyWindow;

class XyWindowLook : public ScopeFormFixture {
protected:
    void SetUp() override {
        ScopeFormFixture::SetUp();
        Menu("XyAction");
        window = form->xyWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    XyWindow* window = nullptr;
};

TEST_F(XyWindowLook, FitsAProjectorsScreenWithEveryTextWhole) {
    // The longest readings: a turning figure near a fraction, delays that
    // repeat, a status of several sentences.
    const int frames = 40000;
    const auto block = testsignals::Stereo(testsignals::Sine(100, 32767 * 1.2, frames),
                                           testsignals::Sine(100.2, 9000, frames, 1.0));
    for (int at = 0; at + 8000 <= frames; at += 8000)
        recorder.deliver(block.data() + 2 * at, 32000);
    window->readNow();
    ASSERT_TRUE(window->hasReadings());
    ASSERT_FALSE(window->texts().status.empty());

    // The size it takes on the screen a classroom has at this scale (the
    // tests' own screen is smaller): 90 % of a 1024 × 768 projector up to
    // 125 %, of 1920 × 1080 at 150 %, of 3840 × 2160 at 200 %.
    const double scale = window->devicePixelRatioF();
    const QSize screen = scale <= 1.25  ? QSize(1024, 768)
                         : scale <= 1.5 ? QSize(1920, 1080)
                                        : QSize(3840, 2160);
    const QSize room = (QSizeF(screen) * 0.9 / scale).toSize();
    EXPECT_LE(window->minimumSizeHint().width(), room.width());
    EXPECT_LE(window->minimumSizeHint().height(), room.height());
    window->resize(QSize(980, 660).boundedTo(room).expandedTo(window->minimumSizeHint()));
    QTest::qWait(20);
    QStringList checked;
    for (const TextCut& cut : CutTexts(*window, &checked))
        ADD_FAILURE() << cut;
    for (const char* name :
         {"Record", "LogFile", "SavePicture", "CopyTable", "Close", "Axes", "Ranges"})
        EXPECT_TRUE(checked.contains(QString::fromLatin1(name))) << name;
    for (const char* name : {"EqualScales", "PredictedEllipse"}) {
        auto* box = window->findChild<QCheckBox*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        EXPECT_GE(box->width(), box->sizeHint().width()) << name;
    }
    // Each reading in its room, below the one before, none over another.
    QRect above;
    for (const char* name : {"Phase", "FigurePhase", "AmplitudeRatio", "Levels", "Frequencies",
                             "FrequencyRatio", "Turning", "Delay", "Status", "LogInfo"}) {
        auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        const QRect at(label->mapTo(window, QPoint(0, 0)), label->size());
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << name;
        EXPECT_GE(at.top(), above.bottom()) << name;
        EXPECT_TRUE(window->rect().contains(at)) << name;
        above = at;
    }
    // A figure large enough to read.
    EXPECT_GE(std::min(window->figure()->width(), window->figure()->height()), 300);
}

} // namespace
