// Shown maximised under a window manager that does not carry out the
// maximise: no maximised size ever reaches the window, so the start-up ends
// with the first activation and the user's first resize plays.
#include "Synth30Fixture.h"

#include <QWindow>

namespace {

// Holds back the platform's resizes of a window while `withhold` is set.
struct ResizeWithholder : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
        return withhold && event->type() == QEvent::Resize;
    }
    bool withhold = true;
};

TEST_F(Synth30Window, UnmaximisedStartLetsTheFirstResizePlay) {
    FakeMixer otherMixer;
    FakeTonePlayer otherPlayer;
    ovtone30::TForm1 form(otherMixer, otherPlayer, SystemFileCalls(),
                          [] { ADD_FAILURE() << "fatal exit"; });
    form.winId();
    ResizeWithholder wm;
    form.windowHandle()->installEventFilter(&wm);
    form.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QCoreApplication::processEvents(); // what came with the activation
    Canvas* canvas = form.canvas();
    ASSERT_EQ(canvas->size(), ovtone30::TForm1::kDesignClientSize);
    EXPECT_TRUE(otherPlayer.calls.empty());

    wm.withhold = false;
    const QSize frame = form.size() - canvas->size();
    form.resize(QSize(900, 640) + frame);
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas->size() == QSize(900, 640); }));
    EXPECT_EQ(otherPlayer.calls, kRebuild);
}

} // namespace
