/*
 * Checks how a time base from 1 (slowest) to 7 is chosen. In automatic mode the trigger channel's
 * frequency decides, in manual mode the item of the box, and kNoTimeBase stands for no choice. The
 * trigger channel itself comes from its own box item or from comparing the two peaks. All of this
 * works on the scope state alone, so no canvas is needed.
 */
#include "TimeBase.h"
#include "TriggerChannel.h"

#include <gtest/gtest.h>

#include <memory>

using namespace duoscope;

namespace {

struct TimeBaseTest : ::testing::Test {
    std::unique_ptr<ScopeState> s = std::make_unique<ScopeState>();
};

} // namespace

TEST_F(TimeBaseTest, BandLimitsTakeTheSlowerTimeBase) {
    const struct {
        double hz;
        int timeBase;
    } cases[] = {{0, 1},       {30, 1},    {30.001, 2},   {70, 2},   {70.001, 3},
                 {150, 3},     {150.5, 4}, {250, 4},      {270, 5},  {600, 5},
                 {600.001, 6}, {1200, 6},  {1200.001, 7}, {20000, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(TimeBaseForFrequency(c.hz), c.timeBase) << c.hz << " Hz";
}

TEST_F(TimeBaseTest, SelectionFollowsTheTriggerChannelOrTheBox) {
    s->LeftFreq = 270;
    s->RightFreq = 1200.001;
    // Item 3 in the automatic rows must have no effect, nor does the channel in the manual rows.
    // Items outside 1 to 7 select nothing.
    const struct {
        int autoTimeBase;
        TriggerChannel trigger;
        int item;
        int timeBase;
    } cases[] = {
        {1, TriggerChannel::Left, 3, 5},           {1, TriggerChannel::Right, 3, 7},
        {1, TriggerChannel::None, 3, kNoTimeBase}, {0, TriggerChannel::Left, 1, 1},
        {0, TriggerChannel::Right, 7, 7},          {0, TriggerChannel::Left, 0, kNoTimeBase},
        {0, TriggerChannel::Left, 8, kNoTimeBase}, {0, TriggerChannel::None, -1, kNoTimeBase},
    };
    for (const auto& c : cases) {
        s->AutoTimeBase = c.autoTimeBase;
        EXPECT_EQ(SelectTimeBase(*s, c.trigger, c.item), c.timeBase)
            << "auto " << c.autoTimeBase << ", item " << c.item;
    }
    // Both channels share the limits.
    s->AutoTimeBase = 1;
    s->RightFreq = 270;
    EXPECT_EQ(SelectTimeBase(*s, TriggerChannel::Right, 0), 5);
}

TEST_F(TimeBaseTest, BoxChoiceSetsTheModeOnly) {
    const struct {
        int item;
        int autoTimeBase;
        int fromGenerator;
    } cases[] = {{0, 1, 0}, {1, 0, 0}, {5, 0, 0}, {7, 0, 0}, {8, 1, 1}};
    for (const auto& c : cases) {
        // Both fields start at the opposite of what is expected, so a click that fails to write
        // one of them is noticed.
        s->AutoTimeBase = 1 - c.autoTimeBase;
        s->FreqFromGenerator = static_cast<std::int16_t>(1 - c.fromGenerator);
        const int applied = s->AppliedTimeBase;
        ComboBox1Click(*s, c.item);
        EXPECT_EQ(s->AutoTimeBase, c.autoTimeBase) << "item " << c.item;
        EXPECT_EQ(s->FreqFromGenerator, c.fromGenerator) << "item " << c.item;
        // A click only records the mode. The applied time base has to stay as it was, because
        // ApplyTimeBase compares against it to decide on a repaint.
        EXPECT_EQ(s->AppliedTimeBase, applied);
    }
}

TEST_F(TimeBaseTest, BoxItemsAndHint) {
    // The position in the list is the time base number: item 4 reads 10 msec, and the ruler of
    // time base 4 ends at 10. The leading blanks are part of the expected text.
    EXPECT_EQ(kComboBox1Items[0], "automatická");
    EXPECT_EQ(kComboBox1Items[1], "   100 msec");
    EXPECT_EQ(kComboBox1Items[4], "    10 msec");
    EXPECT_EQ(kComboBox1Items[5], "      5 msec");
    EXPECT_EQ(kComboBox1Items[8], " generátoru");
    EXPECT_EQ(kComboBox1Hint, "nastavení časové osy");
}

TEST_F(TimeBaseTest, RightTriggersOnlyWhenClearlyStronger) {
    // With item 0 the right channel needs more than one and a half times the left peak: 1500
    // against 1000 stays left, 1501 goes right. Items 1 and 2 fix the channel, shown here with
    // peaks that speak for the other one.
    const struct {
        int item;
        std::uint16_t left, right;
        TriggerChannel trigger;
    } cases[] = {
        {0, 1000, 1000, TriggerChannel::Left},  {0, 1000, 1500, TriggerChannel::Left},
        {0, 1000, 1501, TriggerChannel::Right}, {0, 0, 1, TriggerChannel::Right},
        {1, 0, 30000, TriggerChannel::Left},    {2, 30000, 0, TriggerChannel::Right},
        {-1, 0, 30000, TriggerChannel::None},
    };
    for (const auto& c : cases) {
        s->LeftPeak = c.left;
        s->RightPeak = c.right;
        EXPECT_EQ(PickTriggerChannel(*s, c.item), c.trigger)
            << "item " << c.item << ", peaks " << c.left << "/" << c.right;
    }
}
