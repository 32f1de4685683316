// The two generator panels and their menu, driven through the widgets with
// fake devices behind the window.
#include "ModalBoxWatcher.h"
#include "ScopeFormFixture.h"
#include "ScrollBarDriver.h"
#include "Signals.h"

#include <cmath>
#include <cstdint>

namespace {

using duoscope::ScopeState;
using duoscope::TForm1;

using GeneratorPanelsTest = ScopeFormFixture;

// Reads the window as it opens, before any input; later tests rely on these values. The 514 is
// generator 1's amplitude in millivolts: 9000 / 32.767 x 0.78 x 2.4 = 514.2, rounded.
TEST_F(GeneratorPanelsTest, StartsWithGenerator1SoundingAndGenerator2Hidden) {
    EXPECT_EQ(Text("Edit13"), QStringLiteral("514"));
    EXPECT_EQ(Text("Edit14"), QStringLiteral(" 100"));
    EXPECT_EQ(Text("Edit3"), QStringLiteral(" Hz"));
    EXPECT_FALSE(Shown("Panel14"));
    EXPECT_EQ(s().Gen1Amplitude, 9000);
    EXPECT_EQ(s().Gen1Freq, 100);
    EXPECT_EQ(s().Gen2Amplitude, 0);
    ExpectBar("ScrollBar4", 0, 32767, 9000);
    ExpectBar("ScrollBar5", 100, 1000, 100);
    EXPECT_EQ(Child<QComboBox>("ComboBox7")->currentIndex(), 0);
    EXPECT_EQ(Child<QComboBox>("ComboBox8")->currentIndex(), 1);
    EXPECT_EQ(Child<QWidget>("Panel13")->geometry(), QRect(0, 498, 800, 29));
    EXPECT_TRUE(Shown("Panel13"));
    EXPECT_EQ(Child<QWidget>("Panel410")->geometry(), QRect(0, 472, 800, 29));
    EXPECT_FALSE(Shown("Panel410"));
    EXPECT_EQ(Child<QWidget>("ScrollBar5")->toolTip(), QStringLiteral("nastavení frekvence"));
    EXPECT_EQ(Child<QWidget>("ScrollBar4")->toolTip(), QStringLiteral("nastavení amplitudy"));
    // The object name decides what is expected: its beginning picks the item's text, its last
    // digit the menu it belongs to. The title is read from the action's parent, so each action has
    // to be a child of its own menu.
    for (const char* name : {"zobrazit1", "zruit1", "zobrazit2", "zruit2"}) {
        auto* action = Child<QAction>(name);
        const bool show = QByteArray(name).startsWith("zobrazit");
        EXPECT_EQ(action->text(), show ? QStringLiteral("zobrazit") : QStringLiteral("zrušit"));
        EXPECT_EQ(action->parent()->property("title").toString(),
                  QByteArray(name).endsWith('1') ? QStringLiteral("generátor 1")
                                                 : QStringLiteral("generátor 2"));
    }
}

// Choosing a range has to move four things together: the bar's limits, its position, the
// generator's value in the state and the readout. Each row checks all four.
TEST_F(GeneratorPanelsTest, RangeBoxesSetTheirBarsAndReadouts) {
    struct Case {
        const char* showFirst; // menu item, or none
        const char* box;
        const char* item;
        const char* bar;
        int minimum, maximum, position;
        // A pointer to member lets one table check different fields of the state; it is read below
        // as `s().*c.value`.
        std::int32_t ScopeState::*value;
        std::int32_t expected;
        const char* readout;
        const char* text;
    };
    // Position and expected value are separate columns because of the switched-off row: there the
    // bar stands at 9000 while the amplitude is 0. Generator 1's readout scales by 1.872, so 164
    // counts give 164 / 32.767 x 1.872 = 9.4, shown as 9; generator 2's scales by 1.1, so 16384
    // counts give 550.
    const Case cases[] = {
        {nullptr, "ComboBox8", "1 kHz až 20 kHz", "ScrollBar5", 1000, 20000, 4000,
         &ScopeState::Gen1Freq, 4000, "Edit14", " 4.0"},
        {nullptr, "ComboBox7", " 0 až 100 mV", "ScrollBar4", 0, 3280, 164,
         &ScopeState::Gen1Amplitude, 164, "Edit13", "9"},
        {nullptr, "ComboBox7", "  vypnuto", "ScrollBar4", 0, 32767, 9000,
         &ScopeState::Gen1Amplitude, 0, "Edit13", "0"},
        {"zobrazit2", "ComboBox410", " 0 až 2000m V", "ScrollBar403", 0, 32767, 16384,
         &ScopeState::Gen2Amplitude, 16384, "Edit403", "550"},
        // 16384 / 32.767 x 0.78 x 2.4 = 936.03; 8192 / 32.767 x 1.872 = 468.01.
        {nullptr, "ComboBox7", " 0 až 1 V", "ScrollBar4", 0, 32767, 16384,
         &ScopeState::Gen1Amplitude, 16384, "Edit13", "936"},
        {nullptr, "ComboBox7", " 0 až 500 mV", "ScrollBar4", 0, 16384, 8192,
         &ScopeState::Gen1Amplitude, 8192, "Edit13", "468"},
        {nullptr, "ComboBox8", "20 Hz až 100 Hz", "ScrollBar5", 20, 100, 50, &ScopeState::Gen1Freq,
         50, "Edit14", " 50"},
        {"zobrazit2", "ComboBox411", "20 Hz až 100 Hz", "ScrollBar406", 20, 100, 50,
         &ScopeState::Gen2Freq, 50, "Edit409", "50"},
        {"zobrazit2", "ComboBox411", "100 Hz až 1 kHz", "ScrollBar406", 100, 1000, 100,
         &ScopeState::Gen2Freq, 100, "Edit409", "100"},
        {"zobrazit2", "ComboBox411", "1 kHz až 20 kHz", "ScrollBar406", 1000, 20000, 4000,
         &ScopeState::Gen2Freq, 4000, "Edit409", "4000"},
        {"zobrazit2", "ComboBox411", "10 Hz až 20 kHz", "ScrollBar406", 10, 20000, 100,
         &ScopeState::Gen2Freq, 100, "Edit409", "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Set-up runs again for every row, on top of the run gtest makes before the body, so that
        // a row does not start from the range chosen by the row before it.
        SetUp();
        // Generator 2's panel is hidden at the start, so rows that use its boxes open it from the
        // menu first.
        if (c.showFirst)
            Menu(c.showFirst);
        // The item texts hold letters outside ASCII and leading blanks that belong to them, hence
        // UTF-8 here.
        Choose(c.box, QString::fromUtf8(c.item));
        ExpectBar(c.bar, c.minimum, c.maximum, c.position);
        EXPECT_EQ(s().*c.value, c.expected);
        EXPECT_EQ(Text(c.readout), QString::fromUtf8(c.text));
    }
}

// Both positions lie above 2500, but only the second warns: 2540 plays as 2500 and 2560 as 2600.
// The warning therefore goes by the rounded frequency, not by where the bar stands.
TEST_F(GeneratorPanelsTest, FrequencyRoundsToHundredsAndWarnsAbove2500) {
    struct Case {
        int position;
        std::int32_t freq;
        const char* text;
        bool warning;
    };
    const Case cases[] = {{2540, 2500, " 2.5", false}, {2560, 2600, " 2.6", true}};
    Choose("ComboBox8", QStringLiteral("10 Hz až 20 kHz"));
    for (const Case& c : cases) {
        Child<QScrollBar>("ScrollBar5")->setValue(c.position);
        EXPECT_EQ(s().Gen1Freq, c.freq);
        EXPECT_EQ(Text("Edit14"), QString::fromLatin1(c.text));
        EXPECT_EQ(Shown("Panel14"), c.warning) << c.position;
    }
}

// Typed millivolts go through the readout's scale backwards: 100 x 32.767 / 1.872 = 1750.4, so the
// bar and the amplitude take 1750. Read forwards, 1750 counts give 99.98, and the box still shows
// 100.
TEST_F(GeneratorPanelsTest, TypedAmplitudeIsMillivolts) {
    auto* edit = Child<QLineEdit>("Edit13");
    // With the old text selected, the typed digits replace it; otherwise they would be added to
    // the 514 already there.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("100"));
    QTest::mouseDClick(edit, Qt::LeftButton);
    EXPECT_EQ(s().Gen1Amplitude, 1750);
    EXPECT_EQ(Child<QScrollBar>("ScrollBar4")->value(), 1750);
    EXPECT_EQ(edit->text(), QStringLiteral("100"));
}

// Generator 2's boxes apply a typed value on a double click as generator 1's
// do: the bar takes it and clamps it to its range, and its handler sets the
// generator and the readout; a value beyond the bound stays only where the
// bar already stood there.
TEST_F(GeneratorPanelsTest, Generator2TakesTypedValuesOnADoubleClick) {
    Menu("zobrazit2");
    // The rows share one window and must stay in this order. The first 5000 moves the bar from 700
    // to its maximum of 1000, and the handler writes 1000 back. The second finds the bar already
    // at 1000; a scroll bar signals no change then, so the typed 5000 stays in the state and in
    // the box.
    const struct {
        const char* edit;
        const char* typed;
        const char* bar;
        int position;
        std::int32_t ScopeState::*value;
        std::int32_t expected;
        const char* shown;
    } cases[] = {
        {"Edit409", "700", "ScrollBar406", 700, &ScopeState::Gen2Freq, 700, "700"},
        {"Edit409", "5000", "ScrollBar406", 1000, &ScopeState::Gen2Freq, 1000, "1000"},
        {"Edit409", "5000", "ScrollBar406", 1000, &ScopeState::Gen2Freq, 5000, "5000"},
        {"Edit409", "50", "ScrollBar406", 100, &ScopeState::Gen2Freq, 100, "100"},
        // Millivolts: 100 x 32.767 / 1.1 counts, read back as 100.
        {"Edit403", "100", "ScrollBar403", 2979, &ScopeState::Gen2Amplitude, 2979, "100"},
        {"Edit403", "-5", "ScrollBar403", 0, &ScopeState::Gen2Amplitude, 0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.edit << " " << c.typed);
        Type(c.edit, QString::fromLatin1(c.typed));
        QTest::mouseDClick(Child<QLineEdit>(c.edit), Qt::LeftButton);
        EXPECT_EQ(Child<QScrollBar>(c.bar)->value(), c.position);
        EXPECT_EQ(s().*c.value, c.expected);
        EXPECT_EQ(Text(c.edit), QString::fromLatin1(c.shown));
    }

    // Created only after the table has run, so the count below covers just the two bad entries,
    // one for each box.
    ModalBoxWatcher watcher;
    for (const char* edit : {"Edit403", "Edit409"}) {
        Type(edit, QStringLiteral("12a"));
        QTest::mouseDClick(Child<QLineEdit>(edit), Qt::LeftButton);
    }
    ASSERT_EQ(watcher.seen().size(), 2u);
    for (const auto& box : watcher.seen()) {
        EXPECT_EQ(box.text, QStringLiteral("'12a' is not a valid integer value"));
        EXPECT_EQ(box.caption, QStringLiteral("Chyba"));
    }
    // Text that is no integer changes nothing: both values are still those left by the last rows
    // of the table, 50 clamped to 100 and -5 clamped to 0.
    EXPECT_EQ(s().Gen2Freq, 100);
    EXPECT_EQ(s().Gen2Amplitude, 0);
}

// The readout in kilohertz shares its box with typed input, which must be a whole number. A double
// click on the untouched " 4.0" is thus refused, with the leading blank quoted in the message, and
// the tone, bar and text stay as they were.
TEST_F(GeneratorPanelsTest, KilohertzReadoutIsNoTypedFrequency) {
    Choose("ComboBox8", QStringLiteral("1 kHz až 20 kHz"));
    EXPECT_EQ(Text("Edit3"), QStringLiteral("kHz"));
    EXPECT_TRUE(Shown("Panel14"));
    ModalBoxWatcher watcher;
    QTest::mouseDClick(Child<QLineEdit>("Edit14"), Qt::LeftButton);
    // An ASSERT, because the next line indexes the first box and must not run on an empty list.
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_EQ(watcher.seen()[0].text, QStringLiteral("' 4.0' is not a valid integer value"));
    EXPECT_EQ(s().Gen1Freq, 4000);
    EXPECT_EQ(Child<QScrollBar>("ScrollBar5")->value(), 4000);
    EXPECT_EQ(Text("Edit14"), QStringLiteral(" 4.0"));
}

TEST_F(GeneratorPanelsTest, Generator2ShowsWithItsBarsAndCancels) {
    // The output may have been started before this point, so only the increase over this count is
    // checked.
    const int starts = player.starts;
    Menu("zobrazit2");
    EXPECT_TRUE(Shown("Panel410"));
    EXPECT_EQ(s().Gen2Freq, 500);
    EXPECT_EQ(s().Gen2Amplitude, 1000);
    EXPECT_EQ(Text("Edit403"), QStringLiteral("34"));
    EXPECT_EQ(Text("Edit409"), QStringLiteral("500"));
    EXPECT_GT(player.starts, starts);

    // Cancelling is an entry of the frequency range box. It clears the frequency as well as the
    // amplitude, whereas hiding generator 1 clears the amplitude alone.
    Choose("ComboBox411", QStringLiteral("     zrušit"));
    EXPECT_FALSE(Shown("Panel410"));
    EXPECT_EQ(s().Gen2Amplitude, 0);
    EXPECT_EQ(s().Gen2Freq, 0);
}

TEST_F(GeneratorPanelsTest, Generator1HidesSilentAndShowsAnew) {
    // Leaves the default range first, so that the reset on showing the panel again can be seen.
    Choose("ComboBox8", QStringLiteral("1 kHz až 20 kHz"));
    Menu("zruit1");
    EXPECT_FALSE(Shown("Panel13"));
    EXPECT_EQ(s().Gen1Amplitude, 0);
    EXPECT_EQ(s().Gen1Freq, 4000);

    // Showing again does not bring back the earlier settings: range and frequency return to their
    // start values, but the amplitude comes up at 3000, not at the 9000 the window opens with.
    Menu("zobrazit1");
    EXPECT_TRUE(Shown("Panel13"));
    ExpectBar("ScrollBar5", 100, 1000, 100);
    ExpectBar("ScrollBar4", 0, 32767, 3000);
    EXPECT_EQ(s().Gen1Freq, 100);
    EXPECT_EQ(s().Gen1Amplitude, 3000);
    EXPECT_EQ(Text("Edit14"), QStringLiteral(" 100"));
    EXPECT_FALSE(Shown("Panel14"));
    EXPECT_EQ(Child<QComboBox>("ComboBox7")->currentIndex(), 0);
    EXPECT_EQ(Child<QComboBox>("ComboBox8")->currentIndex(), 1);
}

// A sample of the two-sine output written out: each term is rounded on its
// own, halves to even, with the program's 3.14159.
std::int16_t TwoSines(int n, int freq1, int amplitude1, int freq2, int amplitude2) {
    // The sum is narrowed, not clamped as the fill clamps it, so this holds only while the two
    // amplitudes together stay within 16 bits.
    return static_cast<std::int16_t>(testsignals::GeneratorTerm(n, freq1, amplitude1) +
                                     testsignals::GeneratorTerm(n, freq2, amplitude2));
}

// Generator 2's bars dragged with the mouse, generator 1's amplitude too:
// every readout follows its own bar and the next buffer holds both sines.
TEST_F(GeneratorPanelsTest, DraggedBarsAreHeardInTheNextBuffer) {
    Menu("zobrazit2");
    auto* amplitude1 = Child<QScrollBar>("ScrollBar4");
    auto* amplitude2 = Child<QScrollBar>("ScrollBar403");
    auto* freq2 = Child<QScrollBar>("ScrollBar406");
    ScrollBarDriver::dragThumbTo(amplitude1, 12000);
    // Counted after generator 1's drag, so that the increase below can come only from dragging
    // generator 2's amplitude.
    const int starts = player.starts;
    ScrollBarDriver::dragThumbTo(amplitude2, 15000);
    EXPECT_GT(player.starts, starts) << "the output is not started";
    ScrollBarDriver::dragThumbTo(freq2, 700);
    // Where a drag ends depends on the bar's pixels; what follows is
    // computed from where it ended.
    const int a1 = amplitude1->value(), a2 = amplitude2->value(), f2 = freq2->value();
    // Besides catching a drag that missed, these bounds keep the amplitudes at 13000 + 16000 =
    // 29000 at most, below the point where the output would saturate.
    ASSERT_NEAR(a1, 12000, 1000);
    ASSERT_NEAR(a2, 15000, 1000);
    ASSERT_NEAR(f2, 700, 50);
    EXPECT_EQ(s().Gen1Amplitude, a1);
    EXPECT_EQ(s().Gen2Amplitude, a2);
    EXPECT_EQ(s().Gen2Freq, f2);
    // The scale is worked out here from the bar's final value; a bar at exactly 12000 would read
    // 685.6, shown as 686.
    EXPECT_EQ(Text("Edit13"),
              QString::number(static_cast<int>(std::nearbyint(a1 / 32.767 * 0.78 * 2.4))));
    EXPECT_EQ(Text("Edit403"),
              QString::number(static_cast<int>(std::nearbyint(a2 / 32.767 * 1.1))));
    EXPECT_EQ(Text("Edit409"), QString::number(f2));

    ASSERT_TRUE(player.fill());
    // The size is in bytes: 44100 bytes are 22050 samples of 16 bits, half a second.
    ASSERT_EQ(player.size, 44100);
    int wrong = 0;
    // Counting n from 0 needs a buffer that starts both sines on a whole cycle. An odd frequency
    // ends its buffer half a cycle on, as 701 Hz does after 350.5 cycles, so a following buffer
    // would not match. The 100 is generator 1's start frequency, which no drag here touches.
    for (int n = 0; n < 22050; ++n)
        wrong += player.buffer[static_cast<std::size_t>(n)] != TwoSines(n, 100, a1, f2, a2);
    EXPECT_EQ(wrong, 0);
}

// An output that cannot start: window creation tries once more and shows
// nothing; generator 2's show command tries again later.
TEST(GeneratorOutput, StartFailureIsTriedOnceMoreAndAgainLater) {
    // Built by hand instead of through the fixture, because the player has to refuse before the
    // window exists. The fakes are declared ahead of the form so that they outlive it.
    FakeBurstRecorder recorder;
    FakeRingPlayer player;
    FakeMixer mixer;
    player.canStart = false;
    // Watches from before the window is created to the end, so the empty list checked last covers
    // the failed starts as well as the later success.
    ModalBoxWatcher watcher;
    TForm1 form(recorder, player, mixer);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The first attempt and one retry; with the output still closed, no buffer has been asked for.
    EXPECT_EQ(player.starts, 2);
    EXPECT_FALSE(player.open());
    EXPECT_EQ(player.fills, 0);

    player.canStart = true;
    auto* show2 = form.findChild<QAction*>(QStringLiteral("zobrazit2"));
    ASSERT_NE(show2, nullptr);
    // The same window recovers without being rebuilt: the command starts the output, and one
    // buffer is filled.
    show2->trigger();
    EXPECT_TRUE(player.open());
    EXPECT_EQ(player.fills, 1);
    EXPECT_TRUE(watcher.seen().empty());
    form.close();
}

} // namespace
