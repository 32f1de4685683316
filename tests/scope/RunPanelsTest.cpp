// The stepped run and the swept output, driven through their panels, menu
// items and buttons; the run's timer is ticked by hand.
#include "Canvas.h"
#include "ModalBoxWatcher.h"
#include "ScopeFormFixture.h"
#include "Signals.h"

#include <QApplication>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using RunPanelsTest = ScopeFormFixture;

// What is played and what is shown, taken at the same moment, so a test can tell if the two drift
// apart.
struct Step {
    std::int32_t hz;
    QString edit14;
};

// Starts with the stepped run's panel already open. Tests start a run with Button203 and then call
// Timer1Timer() themselves, so a run of many seconds passes without waiting; the real timer is
// only asked whether it is active and how it is set.
class SteppedRunTest : public ScopeFormFixture {
protected:
    // Some tests call this again themselves to begin a further case anew.
    void SetUp() override {
        ScopeFormFixture::SetUp();
        Menu("zobrazit3");
    }

    // The arguments follow the order of a run, not that of the object numbers: the dwell is
    // Edit222 and the step Edit223.
    void Fields(const char* from, const char* to, const char* step, const char* dwell) {
        Type("Edit206", QString::fromLatin1(from));
        Type("Edit216", QString::fromLatin1(to));
        Type("Edit223", QString::fromLatin1(step));
        Type("Edit222", QString::fromLatin1(dwell));
    }

    // What generator 1 plays and Edit14 shows at the start and after each tick.
    std::vector<Step> Run() {
        // The click already plays the first tone, so the list begins with it before any tick: a
        // run of 10 steps gives 11 entries. The limit of 50 ends the loop if a run never stops by
        // itself.
        Click("Button203");
        std::vector<Step> steps{{s().Gen1Freq, Text("Edit14")}};
        while (s().StepRunActive == 1 && steps.size() < 50) {
            form->Timer1Timer();
            steps.push_back({s().Gen1Freq, Text("Edit14")});
        }
        return steps;
    }
};

TEST_F(RunPanelsTest, MenuShowsAndHidesThePanelsThatShareAPlace) {
    EXPECT_EQ(Child<QWidget>("Panel215")->geometry(), QRect(0, 472, 801, 30));
    EXPECT_EQ(Child<QWidget>("Panel110")->geometry(), QRect(388, 498, 409, 29));
    EXPECT_FALSE(Shown("Panel215"));
    EXPECT_FALSE(Shown("Panel110"));
    EXPECT_EQ(Text("Edit206"), QStringLiteral("100"));
    EXPECT_EQ(Text("Edit216"), QStringLiteral("200"));
    EXPECT_EQ(Text("Edit223"), QStringLiteral("10"));
    EXPECT_EQ(Text("Edit222"), QStringLiteral("1"));
    EXPECT_EQ(Child<QComboBox>("ComboBox212")->currentText(), QStringLiteral("       ručně"));
    EXPECT_EQ(Child<QPushButton>("Button203")->text(), QStringLiteral("start"));
    EXPECT_EQ(Child<QPushButton>("Button204")->text(), QStringLiteral("zrušit"));
    for (const char* name : {"zobrazit3", "zruit3", "zobrazit4", "zruit4"}) {
        auto* action = Child<QAction>(name);
        EXPECT_EQ(action->parent()->property("title").toString(),
                  QByteArray(name).endsWith('3') ? QStringLiteral("automatický")
                                                 : QStringLiteral("rozmítaný"));
    }

    // What is to be seen after one menu item. Being enabled is listed apart from being shown,
    // because Panel215 can be hidden and still enabled.
    struct Case {
        const char* item;
        bool panel215, enabled215, panel410, panel110;
    };
    // The rows build on each other: each starts from the state the one before it left. No row
    // shows more than one of the three panels. Showing Panel410 or Panel110 also disables
    // Panel215, and the items that hide a panel enable it again without showing it.
    const Case cases[] = {
        {"zobrazit2", false, false, true, false}, {"zobrazit3", true, true, false, false},
        {"zobrazit4", false, false, false, true}, {"zruit4", false, true, false, false},
        {"zobrazit3", true, true, false, false},  {"zruit3", false, true, false, false},
        {"zobrazit2", false, false, true, false}, {"zruit2", false, true, false, false},
    };
    for (const Case& c : cases) {
        Menu(c.item);
        EXPECT_EQ(Shown("Panel215"), c.panel215) << c.item;
        EXPECT_EQ(Child<QWidget>("Panel215")->isEnabled(), c.enabled215) << c.item;
        EXPECT_EQ(Shown("Panel410"), c.panel410) << c.item;
        EXPECT_EQ(Shown("Panel110"), c.panel110) << c.item;
    }

    // The swept panel lies over generator 1's frequency controls.
    Menu("zobrazit4");
    // The point lies inside Panel110's rectangle, which spans 388 to 796 across and 498 to 526
    // down. childAt() gives the topmost visible child, which may be a control on the panel, so a
    // descendant counts as well.
    QWidget* atBar = form->canvas()->childAt(QPoint(500, 510));
    ASSERT_NE(atBar, nullptr);
    EXPECT_TRUE(atBar == Child<QWidget>("Panel110") ||
                Child<QWidget>("Panel110")->isAncestorOf(atBar));
}

TEST_F(SteppedRunTest, FormValuesStepEverySecondAndKeepTheLastTone) {
    const std::vector<Step> steps = Run();
    // (200 - 100) / 10 = 10 steps, which together with the starting tone make the 11 entries.
    EXPECT_EQ(s().StepCount, 10);
    ASSERT_EQ(steps.size(), 11u);
    for (std::size_t k = 0; k < steps.size(); ++k) {
        EXPECT_EQ(steps[k].hz, 100 + 10 * static_cast<int>(k));
        EXPECT_EQ(steps[k].edit14, QLatin1Char(' ') + QString::number(steps[k].hz));
    }
    // The run ends by itself on the tick that plays its last tone; no further tick is needed to
    // reset the button and stop the timer.
    EXPECT_EQ(Child<QPushButton>("Button203")->text(), QStringLiteral("start"));
    EXPECT_FALSE(form->stepTimer().isActive());

    // The last step keeps sounding: the next buffer is 200 Hz.
    ASSERT_TRUE(player.fill());
    // A few samples at different distances from the start are enough; the later one is the most
    // sensitive to a slightly wrong frequency.
    for (int n : {11, 55, 1000}) {
        EXPECT_EQ(player.buffer[static_cast<std::size_t>(n)],
                  testsignals::GeneratorTerm(n, 200, 9000))
            << n;
    }
}

TEST_F(SteppedRunTest, RunningShowsStopAndPacesByTheDwell) {
    Fields("100", "200", "10", "3");
    Click("Button203");
    EXPECT_EQ(Child<QPushButton>("Button203")->text(), QStringLiteral("stop"));
    EXPECT_EQ(s().StepRunActive, 1);
    EXPECT_TRUE(form->stepTimer().isActive());
    EXPECT_EQ(form->stepTimer().interval(), 3000);
    // Qt's default coarse timer may be off by up to 5 %, which would be 150 ms in a dwell of 3 s.
    EXPECT_EQ(form->stepTimer().timerType(), Qt::PreciseTimer);

    // The same button stops the run. No tick has come yet, so generator 1 stays at the first tone.
    Click("Button203");
    EXPECT_EQ(Child<QPushButton>("Button203")->text(), QStringLiteral("start"));
    EXPECT_EQ(s().StepRunActive, 0);
    EXPECT_FALSE(form->stepTimer().isActive());
    EXPECT_EQ(s().Gen1Freq, 100);
}

TEST_F(SteppedRunTest, FieldsAreReplacedByTheirLimits) {
    struct Case {
        const char* typed[4]; // from, to, step, dwell
        const char* shown[4];
        std::vector<std::int32_t> played;
        int dwellMs;
    };
    // In the first row each field lies below its least value and is replaced by it: 20, 21, 1 and
    // 1. In the second, empty fields get the same values. In the third, 150 isn't reached, since
    // two whole steps of 20 end at 140. In the last, an end below the start is kept as typed, and
    // the run still makes one step, from 200 to 210.
    const Case cases[] = {
        {{"10", "15", "0", "0"}, {"20", "21", "1", "1"}, {20, 21}, 1000},
        {{"", "30", "", ""},
         {"20", "30", "1", "1"},
         {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30},
         1000},
        {{"100", "150", "20", "2"}, {"100", "150", "20", "2"}, {100, 120, 140}, 2000},
        {{"200", "100", "10", "1"}, {"200", "100", "10", "1"}, {200, 210}, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed[0]);
        SetUp();
        Fields(c.typed[0], c.typed[1], c.typed[2], c.typed[3]);
        Click("Button203");
        EXPECT_EQ(form->stepTimer().interval(), c.dwellMs);
        const char* fields[4] = {"Edit206", "Edit216", "Edit223", "Edit222"};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Text(fields[i]), QString::fromLatin1(c.shown[i])) << fields[i];
        // The ticks are driven here and not through Run(), because the interval and the corrected
        // fields are checked between the click and the first tick.
        std::vector<std::int32_t> played{s().Gen1Freq};
        while (s().StepRunActive == 1 && played.size() < 50) {
            form->Timer1Timer();
            played.push_back(s().Gen1Freq);
        }
        EXPECT_EQ(played, c.played);
    }
}

// Past 1 kHz the bar's own handler would round to hundreds and show
// kilohertz; a run plays and shows its exact steps, in hertz.
TEST_F(SteppedRunTest, RunBeyondTheBarWidensItAndPlaysExactSteps) {
    // Three steps of 250 lead from 2000 to 2750, a range in which rounding to hundreds would
    // change the second and the last tone.
    Fields("2000", "2750", "250", "1");
    const std::vector<Step> steps = Run();
    ExpectBar("ScrollBar5", 10, 20000, 2750);
    const std::int32_t hz[] = {2000, 2250, 2500, 2750};
    const char* shown[] = {" 2000", " 2250", " 2500", " 2750"};
    ASSERT_EQ(steps.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(steps[static_cast<std::size_t>(k)].hz, hz[k]);
        EXPECT_EQ(steps[static_cast<std::size_t>(k)].edit14, QString::fromLatin1(shown[k]));
    }
    EXPECT_EQ(Text("Edit3"), QStringLiteral(" Hz"));
    // The last tone, 2750 Hz, lies above the 2500 Hz at which the warning begins to matter.
    EXPECT_TRUE(Shown("Panel14"));
    EXPECT_EQ(Child<QComboBox>("ComboBox8")->currentIndex(), 1);

    // Back below 2500 Hz the warning goes; below 100 Hz the box names its range.
    SetUp();
    Menu("zobrazit3");
    // One step of 2450 ends at exactly 2500 Hz, the highest tone tried here without the warning.
    Fields("50", "2500", "2450", "1");
    Run();
    EXPECT_FALSE(Shown("Panel14"));
    EXPECT_EQ(s().Gen1Freq, 2500);
    SetUp();
    Menu("zobrazit3");
    Fields("50", "60", "10", "1");
    // Only started, not ticked, so the bar and the box are seen at the first tone, 50 Hz.
    Click("Button203");
    ExpectBar("ScrollBar5", 10, 20000, 50);
    EXPECT_EQ(Child<QComboBox>("ComboBox8")->currentIndex(), 0);
}

TEST_F(SteppedRunTest, CancelHidesThePanelAndTheToneStays) {
    Click("Button203");
    form->Timer1Timer();
    ASSERT_EQ(s().Gen1Freq, 110);
    Click("Button204");
    EXPECT_FALSE(Shown("Panel215"));
    EXPECT_FALSE(form->stepTimer().isActive());
    EXPECT_EQ(s().StepRunActive, 0);
    EXPECT_EQ(Child<QPushButton>("Button203")->text(), QStringLiteral("start"));
    EXPECT_EQ(s().Gen1Freq, 110);

    Menu("zobrazit3");
    // A new run begins at its first step, not at the 110 Hz where the cancelled one was left.
    Click("Button203");
    EXPECT_EQ(s().StepRunActive, 1);
    EXPECT_EQ(s().StepIndex, 0);
    EXPECT_EQ(s().Gen1Freq, 100);
}

TEST_F(SteppedRunTest, HidingThePanelLeavesTheRunGoing) {
    Click("Button203");
    // Unlike Button204, the menu item only hides the panel: the timer stays active and the next
    // tick still moves on to 110 Hz.
    Menu("zruit3");
    EXPECT_FALSE(Shown("Panel215"));
    EXPECT_TRUE(form->stepTimer().isActive());
    form->Timer1Timer();
    EXPECT_EQ(s().Gen1Freq, 110);
}

TEST_F(SteppedRunTest, FieldThatIsNoNumberKeepsTheRunGoing) {
    Click("Button203");
    // The second character is the letter O, not a zero.
    Type("Edit223", QStringLiteral("1O"));
    ModalBoxWatcher watcher;
    // This click is meant to stop the run, but the fields are read first. The bad one raises the
    // box, and the run goes on until the field is put right.
    Click("Button203");
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_EQ(watcher.seen()[0].text, QStringLiteral("'1O' is not a valid integer value"));
    EXPECT_EQ(s().StepRunActive, 1);
    EXPECT_TRUE(form->stepTimer().isActive());
    EXPECT_EQ(Child<QPushButton>("Button203")->text(), QStringLiteral("stop"));

    Type("Edit223", QStringLiteral("10"));
    Click("Button203");
    EXPECT_EQ(s().StepRunActive, 0);
    EXPECT_EQ(watcher.seen().size(), 1u);
}

TEST_F(SteppedRunTest, LargestNumbersNeitherOverflowNorStall) {
    Fields("2147483647", "2147483647", "2147483647", "2147483647");
    Click("Button203");
    // The dwell in milliseconds would be a thousand times too large for an int, so the interval
    // stays at the largest one.
    EXPECT_EQ(form->stepTimer().interval(), std::numeric_limits<int>::max());
    form->Timer1Timer();
    // Adding the step to the start would pass the 32-bit range; the tone stays at the largest
    // value instead. The edit shows 20000, the upper end of the bar, so here what is shown and
    // what is played differ.
    EXPECT_EQ(s().Gen1Freq, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Text("Edit14"), QStringLiteral(" 20000"));
    // Start and end are equal, yet the run makes one step and then ends.
    EXPECT_EQ(s().StepRunActive, 0);
    EXPECT_TRUE(player.fill());

    // One past the 32-bit range is no whole number.
    ModalBoxWatcher watcher;
    Type("Edit206", QStringLiteral("2147483648"));
    Click("Button203");
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_EQ(s().StepRunActive, 0);
}

TEST_F(RunPanelsTest, SweptOutputUsesTheSlowTimeBaseUntilCancelled) {
    Menu("zobrazit4");
    // Taken before the click, so the check below proves that the click itself started the player
    // again.
    const int starts = player.starts;
    Click("Button103");
    EXPECT_EQ(Child<QComboBox>("ComboBox1")->currentText(), QStringLiteral("   100 msec"));
    EXPECT_EQ(s().AutoTimeBase, 0);
    EXPECT_EQ(s().FreqFromGenerator, 0);
    EXPECT_EQ(s().SweptOutput, 1);
    EXPECT_GT(player.starts, starts);
    ASSERT_TRUE(player.fill());
    // The swept buffer is 10,000 bytes, that is 5,000 16-bit samples; the 44,100 bytes after
    // cancelling show that the ordinary output is back.
    EXPECT_EQ(player.size, 10000);

    // Hiding the panel through the menu leaves the sweep playing.
    Menu("zruit4");
    ASSERT_TRUE(player.fill());
    EXPECT_EQ(player.size, 10000);

    Menu("zobrazit4");
    // The panel's own button ends the sweep, where the menu item above only hid the panel.
    Click("Button104");
    EXPECT_FALSE(Shown("Panel110"));
    EXPECT_EQ(s().SweptOutput, 0);
    ASSERT_TRUE(player.fill());
    EXPECT_EQ(player.size, 44100);
}

TEST_F(RunPanelsTest, SweptFieldThatIsNoNumberIsReportedOnce) {
    Menu("zobrazit4");
    Type("Edit106", QStringLiteral("x5"));
    ModalBoxWatcher watcher;
    Click("Button103");
    // The fills fail while the field holds no number. Four of them in a row must still lead to a
    // single box, not one each.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(player.fill());
    // The box comes once the fills have returned; any further box would be
    // queued by then and shows while the events are worked off.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !watcher.seen().empty() && QApplication::activeModalWidget() == nullptr; },
        10000));
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_EQ(watcher.seen()[0].text, QStringLiteral("'x5' is not a valid integer value"));
}

// In swept mode generator 1's amplitude alone sets the level: generator 2,
// shown again while the sweep plays, is not heard. Sample n of a swept
// buffer with "100" and "500" in the fields is at 20 + n div 20 Hz.
TEST_F(RunPanelsTest, Generator2IsSilentInSweptMode) {
    // These checks make the test mean something: generator 2 has a level and a frequency of its
    // own and the sweep is still on, so if it were mixed in, the samples would differ.
    ASSERT_EQ(s().Gen1Amplitude, 9000);
    Menu("zobrazit4");
    Type("Edit106", QStringLiteral("100"));
    Type("Edit110", QStringLiteral("500"));
    Click("Button103");
    Menu("zobrazit2");
    ASSERT_EQ(s().Gen2Amplitude, 1000);
    ASSERT_EQ(s().Gen2Freq, 500);
    ASSERT_EQ(s().SweptOutput, 1);
    ASSERT_TRUE(player.fill());
    ASSERT_EQ(player.size, 10000);
    int wrong = 0;
    for (int n = 0; n < 5000; ++n) {
        // The frequency rises by 1 Hz every 20 samples: samples 0 to 19 are at 20 Hz and the last,
        // 4999, is at 20 + 249 = 269 Hz.
        const int hz = 20 + n / 20;
        const auto expected = static_cast<std::int16_t>(testsignals::GeneratorTerm(n, hz, 9000));
        // Differences are counted and checked once, so a wrong buffer gives one failure instead of
        // thousands.
        wrong += player.buffer[static_cast<std::size_t>(n)] != expected;
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace
