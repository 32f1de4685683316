// The two generator panels and their menu, driven through the widgets with
// fake devices behind the window.
#include "ModalBoxWatcher.h"
#include "ScopeFormFixture.h"

namespace {

using duoscope::ScopeState;
using duoscope::TForm1;

using GeneratorPanelsTest = ScopeFormFixture;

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
    for (const char* name : {"zobrazit1", "zruit1", "zobrazit2", "zruit2"}) {
        auto* action = Child<QAction>(name);
        const bool show = QByteArray(name).startsWith("zobrazit");
        EXPECT_EQ(action->text(), show ? QStringLiteral("zobrazit") : QStringLiteral("zrušit"));
        EXPECT_EQ(action->parent()->property("title").toString(),
                  QByteArray(name).endsWith('1') ? QStringLiteral("generátor 1")
                                                 : QStringLiteral("generátor 2"));
    }
}

TEST_F(GeneratorPanelsTest, RangeBoxesSetTheirBarsAndReadouts) {
    struct Case {
        const char* showFirst; // menu item, or none
        const char* box;
        const char* item;
        const char* bar;
        int minimum, maximum, position;
        std::int32_t ScopeState::*value;
        std::int32_t expected;
        const char* readout;
        const char* text;
    };
    const Case cases[] = {
        {nullptr, "ComboBox8", "1 kHz až 20 kHz", "ScrollBar5", 1000, 20000, 4000,
         &ScopeState::Gen1Freq, 4000, "Edit14", " 4.0"},
        {nullptr, "ComboBox7", " 0 až 100 mV", "ScrollBar4", 0, 3280, 164,
         &ScopeState::Gen1Amplitude, 164, "Edit13", "9"},
        {nullptr, "ComboBox7", "  vypnuto", "ScrollBar4", 0, 32767, 9000,
         &ScopeState::Gen1Amplitude, 0, "Edit13", "0"},
        {"zobrazit2", "ComboBox410", " 0 až 2000m V", "ScrollBar403", 0, 32767, 16384,
         &ScopeState::Gen2Amplitude, 16384, "Edit403", "550"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        SetUp();
        if (c.showFirst)
            Menu(c.showFirst);
        Choose(c.box, QString::fromUtf8(c.item));
        ExpectBar(c.bar, c.minimum, c.maximum, c.position);
        EXPECT_EQ(s().*c.value, c.expected);
        EXPECT_EQ(Text(c.readout), QString::fromUtf8(c.text));
    }
}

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

TEST_F(GeneratorPanelsTest, TypedAmplitudeIsMillivolts) {
    auto* edit = Child<QLineEdit>("Edit13");
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("100"));
    QTest::mouseDClick(edit, Qt::LeftButton);
    EXPECT_EQ(s().Gen1Amplitude, 1750);
    EXPECT_EQ(Child<QScrollBar>("ScrollBar4")->value(), 1750);
    EXPECT_EQ(edit->text(), QStringLiteral("100"));
}

TEST_F(GeneratorPanelsTest, KilohertzReadoutIsNoTypedFrequency) {
    Choose("ComboBox8", QStringLiteral("1 kHz až 20 kHz"));
    EXPECT_EQ(Text("Edit3"), QStringLiteral("kHz"));
    EXPECT_TRUE(Shown("Panel14"));
    ModalBoxWatcher watcher;
    QTest::mouseDClick(Child<QLineEdit>("Edit14"), Qt::LeftButton);
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_EQ(watcher.seen()[0].text, QStringLiteral("' 4.0' is not a valid integer value"));
    EXPECT_EQ(s().Gen1Freq, 4000);
    EXPECT_EQ(Child<QScrollBar>("ScrollBar5")->value(), 4000);
    EXPECT_EQ(Text("Edit14"), QStringLiteral(" 4.0"));
}

TEST_F(GeneratorPanelsTest, Generator2ShowsWithItsBarsAndCancels) {
    const int starts = player.starts;
    Menu("zobrazit2");
    EXPECT_TRUE(Shown("Panel410"));
    EXPECT_EQ(s().Gen2Freq, 500);
    EXPECT_EQ(s().Gen2Amplitude, 1000);
    EXPECT_EQ(Text("Edit403"), QStringLiteral("34"));
    EXPECT_EQ(Text("Edit409"), QStringLiteral("500"));
    EXPECT_GT(player.starts, starts);

    Choose("ComboBox411", QStringLiteral("     zrušit"));
    EXPECT_FALSE(Shown("Panel410"));
    EXPECT_EQ(s().Gen2Amplitude, 0);
    EXPECT_EQ(s().Gen2Freq, 0);
}

TEST_F(GeneratorPanelsTest, Generator1HidesSilentAndShowsAnew) {
    Choose("ComboBox8", QStringLiteral("1 kHz až 20 kHz"));
    Menu("zruit1");
    EXPECT_FALSE(Shown("Panel13"));
    EXPECT_EQ(s().Gen1Amplitude, 0);
    EXPECT_EQ(s().Gen1Freq, 4000);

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

} // namespace
