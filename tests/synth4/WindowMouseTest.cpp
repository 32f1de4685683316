// Mouse shortcuts, buttons, the help box and closing the window.
#include "FourHarmonicSynthesis.h"
#include "ModalBoxWatcher.h"
#include "Synth4Window.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The order counts: the running tone is stopped before the new file is looped.
const std::vector<std::string> kRebuilt = {"stop", "playLooped Vzor.wav"};
const std::vector<std::string> kStopped = {"stop"};
const std::vector<std::string> kNothing = {};

} // namespace

TEST_F(Synth4Window, ClicksStartAndStopTheToneWithoutRedrawing) {
    // A mark that a redraw would wipe out.
    Canvas* canvas = window->canvas();
    // The end point of a line is not painted, so this short stroke marks the pixel at x = 600 that
    // is read back after the clicks.
    canvas->setPenColor(qRgb(255, 0, 0));
    canvas->moveTo(600, 50);
    canvas->lineTo(601, 50);
    const struct {
        const char* target; // nullptr: the black area
        Qt::MouseButton button;
        QPoint pos; // null: the middle of the target
        const std::vector<std::string>& calls;
    } cases[] = {
        {nullptr, Qt::RightButton, {500, 100}, kStopped},
        {nullptr, Qt::LeftButton, {500, 100}, kRebuilt},
        {nullptr, Qt::MiddleButton, {500, 100}, kStopped},
        {"Panel1", Qt::LeftButton, {70, 150}, kRebuilt}, // between two sliders
        {"Panel1", Qt::RightButton, {70, 150}, kStopped},
        {"Panel2", Qt::LeftButton, {}, kRebuilt},
        {"Panel3", Qt::RightButton, {}, kStopped},
        {"Panel4", Qt::LeftButton, {}, kRebuilt},
        {"Panel5", Qt::LeftButton, {}, kRebuilt},
        {"Panel6", Qt::LeftButton, {}, kNothing},
        {"Panel6", Qt::RightButton, {}, kNothing},
        {"Button1", Qt::LeftButton, {}, kRebuilt},
        {"Button2", Qt::LeftButton, {}, kStopped},
        // A press on a control is not a press on the panel behind it.
        {"Button1", Qt::RightButton, {}, kNothing},
        {"ScrollBar1", Qt::RightButton, {}, kNothing},
        {"Edit3", Qt::LeftButton, {}, kNothing},
    };
    // All rows use the same window. The call list is emptied before each click, so a row sees its
    // own calls alone, while the played tones pile up for the check after the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.target ? c.target : "black area") << " " << c.button);
        QWidget* target = c.target ? control<QWidget>(c.target) : canvas;
        ASSERT_NE(target, nullptr);
        player.calls.clear();
        // QPoint(0, 0) counts as null too, so a row cannot ask for the target's top left corner.
        QTest::mouseClick(target, c.button, {}, c.pos.isNull() ? target->rect().center() : c.pos);
        EXPECT_EQ(player.calls, c.calls);
    }
    EXPECT_EQ(pixel(600, 50), 0xFF0000u);
    // The clicks must not alter the tone either: 22000 is the rate of the start pitch (50 samples
    // a period, so 440 Hz), and 1379 is the start state's first sample.
    for (const Played& p : played) {
        EXPECT_EQ(p.rate, 22000u);
        EXPECT_EQ(p.samples[0], 1379);
    }
}

TEST_F(Synth4Window, HelpShowsTheTextAndChangesNothing) {
    QStringList texts;
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        texts << edit->text();
    // The first activation has already made its mixer calls by now, so a second one would show up
    // as a higher count.
    const auto mixerCalls = mixer.calls().size();
    // The watcher has to exist before the click, because the box is recorded while the click is
    // being handled.
    ModalBoxWatcher watcher;
    QTest::mouseClick(control<QPushButton>("Button3"), Qt::LeftButton);
    // Stops the test here if no box came up, since the next line reads the first entry.
    ASSERT_EQ(watcher.seen().size(), 1u);
    const auto& box = watcher.seen()[0];
    EXPECT_EQ(box.caption, "Informace");
    EXPECT_EQ(box.icon, QMessageBox::Information);
    EXPECT_EQ(box.buttons, QStringList{"OK"});
    EXPECT_EQ(box.text,
              QString::fromUtf8(
                  "Reprodukce stiskem levého tlačítka myši nad ovládačem START a nebo kdekoliv "
                  "nad černou nebo barevnou plochou. Zastavení reprodukce  ovládačem STOP i "
                  "stiskem pravého tlačítka myši nad černou nebo barevnou plochou"));
    // Coming back to the window does not run the first activation again.
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QStringList after;
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        after << edit->text();
    EXPECT_EQ(after, texts);
    EXPECT_EQ(window->State(), ovtone4::FourHarmonicState{});
    EXPECT_TRUE(player.calls.empty());
    EXPECT_EQ(mixer.calls().size(), mixerCalls) << "activated again";
}

TEST_F(Synth4Window, ClosingPutsTheLevelsBackAndLeavesTheToneAlone) {
    QTest::mouseClick(control<QPushButton>("Button1"), Qt::LeftButton);
    // Skips the calls made at activation and by the click, leaving those of the closing for the
    // comparison.
    const auto before = mixer.calls().size();
    window->close();
    // The values are the ones SetUp put into the fake mixer: aux device n gets back kFoundAux[n -
    // 1]. The order is part of the check, with waveOut first and then aux 3, 2, 4, 1, 5.
    EXPECT_EQ(std::vector(mixer.calls().begin() + static_cast<std::ptrdiff_t>(before),
                          mixer.calls().end()),
              (std::vector<std::string>{"waveOutSet 0x12345678", "auxSet 3 0x33333333",
                                        "auxSet 2 0x22222222", "auxSet 4 0x44444444",
                                        "auxSet 1 0x11111111", "auxSet 5 0x55555555"}));
    // These are still the calls of the click alone: closing adds no stop.
    EXPECT_EQ(player.calls, kRebuilt);
}

TEST_F(Synth4Window, AToneFileThatCannotBeWrittenEndsTheProgram) {
    // The name is relative and SetUp has made the temporary directory current, so the folder
    // blocks the very path the window writes to.
    ASSERT_TRUE(QDir().mkdir(kToneFileName)); // a folder in the file's place
    ModalBoxWatcher watcher;
    QTest::mouseClick(control<QPushButton>("Button1"), Qt::LeftButton);
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_EQ(watcher.seen()[0].text, "WaveErr_OpenFile");
    // The exit is a callback that only counts here, so the test goes on and can look at what
    // happened.
    EXPECT_EQ(fatalExits, 1);
    // A stop without a play: the old tone is silenced, and nothing is looped when the file could
    // not be opened.
    EXPECT_EQ(player.calls, kStopped);
}
