// Generator 1 in its kilohertz band: `Edit14` reads what plays, at the
// halves, where a binary fraction would round the other way, and between
// whole tens, where rounding twice would part from rounding once.
#include "Gen1FrequencyBar.h"
#include "ScopeFormFixture.h"

#include <cmath>
#include <string>

namespace {

TEST(Gen1FrequencyBar, KilohertzReadoutRoundsHalvesToEvenOnTheDecimalValue) {
    const struct {
        int position;
        std::int32_t freq;
        const char* text;
    } cases[] = {
        {1000, 1000, " 1.0"},
        {1004, 1000, " 1.0"},
        {1005, 1000, " 1.0"},
        {1015, 1000, " 1.0"},
        {1050, 1000, " 1.0"},
        {1055, 1100, " 1.1"},
        {1150, 1200, " 1.2"},
        {1250, 1200, " 1.2"},
        {1350, 1400, " 1.4"},
        {2450, 2400, " 2.4"},
        {2540, 2500, " 2.5"},
        {4000, 4000, " 4.0"},
        {9950, 10000, " 10.0"},
        {19950, 20000, " 20.0"},
        {20000, 20000, " 20.0"},
        // Between whole tens: the hundred the tone is rounded to.
        {1051, 1100, " 1.1"},
        {1149, 1100, " 1.1"},
        {1151, 1200, " 1.2"},
        {9951, 10000, " 10.0"},
        {19949, 19900, " 19.9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(duoscope::Gen1KilohertzBandFreq(c.position), c.freq) << c.position;
        EXPECT_EQ(duoscope::Gen1KilohertzText(duoscope::Gen1KilohertzBandFreq(c.position)), c.text)
            << c.position;
    }
}

TEST(Gen1FrequencyBar, KilohertzReadoutIsWhatPlaysAtEveryPosition) {
    for (int position = 1000; position <= 20000; ++position) {
        const std::int32_t freq = duoscope::Gen1KilohertzBandFreq(position);
        const std::string text = duoscope::Gen1KilohertzText(freq);
        // A blank, the kilohertz, one decimal.
        ASSERT_EQ(text.front(), ' ') << position;
        ASSERT_EQ(text[text.size() - 2], '.') << position;
        ASSERT_EQ(std::lround(std::stod(text) * 1000), freq) << position;
    }
}

using Gen1FrequencyBarWindow = ScopeFormFixture;

// Stepped along the bar with the keys, as a user would.
TEST_F(Gen1FrequencyBarWindow, KilohertzReadoutFollowsWhatPlays) {
    Choose("ComboBox8", QStringLiteral("1 kHz až 20 kHz"));
    auto* bar = Child<QScrollBar>("ScrollBar5");
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Home);
    ASSERT_EQ(bar->value(), 1000);
    const struct {
        int steps; // line steps of 10 to the right
        int position;
        std::int32_t freq;
        const char* text;
    } cases[] = {{5, 1050, 1000, " 1.0"},
                 {1, 1060, 1100, " 1.1"},
                 {9, 1150, 1200, " 1.2"},
                 {10, 1250, 1200, " 1.2"}};
    for (const auto& c : cases) {
        for (int i = 0; i < c.steps; ++i)
            QTest::keyClick(bar, Qt::Key_Right);
        ASSERT_EQ(bar->value(), c.position);
        EXPECT_EQ(s().Gen1Freq, c.freq) << c.position;
        EXPECT_EQ(Text("Edit14"), QString::fromLatin1(c.text)) << c.position;
        EXPECT_EQ(Text("Edit3"), QStringLiteral("kHz"));
    }
}

// Dragged, the thumb stops between whole tens too.
TEST_F(Gen1FrequencyBarWindow, KilohertzReadoutFollowsWhatPlaysBetweenWholeTens) {
    Choose("ComboBox8", QStringLiteral("1 kHz až 20 kHz"));
    auto* bar = Child<QScrollBar>("ScrollBar5");
    const struct {
        int position;
        std::int32_t freq;
        const char* text;
    } cases[] = {
        {1051, 1100, " 1.1"}, {1149, 1100, " 1.1"}, {2549, 2500, " 2.5"}, {12351, 12400, " 12.4"}};
    for (const auto& c : cases) {
        bar->setSliderPosition(c.position);
        ASSERT_EQ(bar->value(), c.position);
        EXPECT_EQ(s().Gen1Freq, c.freq) << c.position;
        EXPECT_EQ(Text("Edit14"), QString::fromLatin1(c.text)) << c.position;
    }
}

} // namespace
