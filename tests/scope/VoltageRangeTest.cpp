/*
 * Checks how a voltage range is chosen for each channel, from the measured peak or from an item of
 * its range box, and what the choice sets. Applying a range stores the range, its scale step and
 * its drawing factor in the shared state s, and returns a RangeChange with new axis labels if the
 * range differs from the one in force. A box click only sets whether the channel is automatic; the
 * apply call that follows makes the change. ResetRanges brings back the 100 mV start-up range
 * between cases.
 */
#include "Amplitude.h"
#include "MeasureFixture.h"
#include "VoltageRanges.h"

#include <string_view>

using namespace duoscope;

namespace {

// What one range must leave behind. The step is a tenth of the range in the unit of its labels,
// and the factor is 100 mV divided by the range: 20 mV gives 2 and 5, while 20 V gives 2 and
// 0.005.
struct Expect {
    VoltRange range;
    double step;
    std::string_view top, bottom;
    double factor;
};

constexpr Expect kmV1{VoltRange::mV1, 0.1, "+mV", "-mV", 100};
constexpr Expect kmV2{VoltRange::mV2, 0.2, "+mV", "-mV", 50};
constexpr Expect kmV5{VoltRange::mV5, 0.5, "+mV", "-mV", 20};
constexpr Expect kmV10{VoltRange::mV10, 1, "+mV", "-mV", 10};
constexpr Expect kmV20{VoltRange::mV20, 2, "+mV", "-mV", 5};
constexpr Expect kmV50{VoltRange::mV50, 5, "+mV", "-mV", 2};
constexpr Expect kmV100{VoltRange::mV100, 10, "+mV", "-mV", 1};
constexpr Expect kmV200{VoltRange::mV200, 20, "+mV", "-mV", 0.5};
constexpr Expect kmV500{VoltRange::mV500, 50, "+mV", "-mV", 0.2};
constexpr Expect kV1{VoltRange::V1, 0.1, "+ V", "- V", 0.1};
constexpr Expect kV2{VoltRange::V2, 0.2, "+ V", "- V", 0.05};
constexpr Expect kV5{VoltRange::V5, 0.5, "+ V", "- V", 0.02};
constexpr Expect kV20{VoltRange::V20, 2, "+ V", "- V", 0.005};
constexpr Expect kV50{VoltRange::V50, 5, "+ V", "- V", 0.002};

// Valid only for the first change after ResetRanges, since the expected changed flag is worked out
// from the start-up range. Steps and factors are compared exactly, without tolerance.
void ExpectApplied(const RangeChange& change, VoltRange applied, double step, double factor,
                   const Expect& e, const std::string& what) {
    EXPECT_EQ(applied, e.range) << what;
    EXPECT_EQ(step, e.step) << what;
    EXPECT_EQ(factor, e.factor) << what;
    // The start-up range is marked applied: choosing it again changes nothing.
    EXPECT_EQ(change.changed, e.range != VoltRange::mV100) << what;
    // An unchanged range brings no labels to compare.
    if (change.changed) {
        EXPECT_EQ(change.topLabel, e.top) << what;
        EXPECT_EQ(change.bottomLabel, e.bottom) << what;
    }
}

} // namespace

// Neighbouring samples straddle the band edges: 224 still fits 10 mV and 225 moves on to 20 mV.
// Most edges lie at 22.5 counts per millivolt, so 1125 leaves the 50 mV range. The right channel
// goes no lower than 10 mV, even for silence. The sample -32768 has a magnitude that 16 bits
// cannot hold, and must still land in the top band.
TEST_F(MeasureTest, AutomaticRangeFollowsThePeakBands) {
    const struct {
        bool left;
        std::int16_t sample;
        Expect expect;
    } cases[] = {
        {true, 24, kmV1},    {true, -25, kmV2},    {true, 44, kmV2},     {true, 45, kmV5},
        {true, 111, kmV5},   {true, 112, kmV10},   {true, 224, kmV10},   {true, 225, kmV20},
        {true, 1124, kmV50}, {true, 1125, kmV100}, {true, 2250, kmV200}, {true, 11249, kmV500},
        {true, 11250, kV1},  {true, 22499, kV1},   {true, 22500, kV2},   {true, -32768, kV2},
        {false, 0, kmV10},   {false, 224, kmV10},  {false, -225, kmV20}, {false, 4500, kmV500},
        {false, 22500, kV2}, {false, -32768, kV2},
    };
    for (const auto& c : cases) {
        Frames f;
        (c.left ? f.left : f.right)[1] = c.sample;
        // The automatic choice works from the stored peak, so the frame has to be delivered and
        // measured before a range is applied.
        Deliver(f);
        ResetRanges(s);
        const std::string what = (c.left ? "left " : "right ") + std::to_string(c.sample);
        if (c.left) {
            Readout level;
            PeakText peaks;
            LeftAmplitude(s, level, peaks);
            const RangeChange change = ApplyLeftRange(s, kRangeBoxAutomatic);
            ExpectApplied(change, s.LeftRange, s.LeftScaleStep, s.LeftRangeFactor, c.expect, what);
        } else {
            Readout level;
            RightAmplitude(s, level);
            const RangeChange change = ApplyRightRange(s, kRangeBoxAutomatic);
            ExpectApplied(change, s.RightRange, s.RightScaleStep, s.RightRangeFactor, c.expect,
                          what);
        }
    }
}

TEST_F(MeasureTest, RangeChangesOnlyWhenTheTargetDiffers) {
    // A peak of 3000 is past the 2250 edge and asks for 200 mV. The second call finds that range
    // already in force and returns empty labels.
    s.LeftPeak = 3000;
    EXPECT_TRUE(ApplyLeftRange(s, kRangeBoxAutomatic).changed);
    const RangeChange again = ApplyLeftRange(s, kRangeBoxAutomatic);
    EXPECT_FALSE(again.changed);
    EXPECT_TRUE(again.topLabel.empty());
    EXPECT_EQ(s.LeftRange, VoltRange::mV200);
}

TEST_F(MeasureTest, RangeBoxItemsChooseByHandWhateverThePeak) {
    const struct {
        bool left;
        int item;
        std::string_view text;
        Expect expect;
    } cases[] = {
        {true, 1, "    500 mV", kmV500},   {true, 3, "   100 mV", kmV100},
        {true, 5, "     20 mV   ", kmV20}, {true, 8, "      2 mV      ", kmV2},
        {false, 1, "      50 V", kV50},    {false, 2, "      20 V", kV20},
        {false, 4, "        5 V", kV5},    {false, 6, "        1 V", kV1},
        {false, 9, "     100 mV", kmV100}, {false, 12, "       10 mV", kmV10},
    };
    EXPECT_EQ(kComboBox9Items.size(), 9u);
    EXPECT_EQ(kComboBox10Items.size(), 13u);
    EXPECT_EQ(kComboBox9Items[0], "automaticky");
    EXPECT_EQ(kComboBox10Items[0], "automaticky");
    // This peak would send the automatic choice to 2 V, which no case expects, so a box item that
    // was ignored would show.
    s.LeftPeak = s.RightPeak = 32768;
    for (const auto& c : cases) {
        ResetRanges(s);
        const std::string what = (c.left ? "left " : "right ") + std::to_string(c.item);
        if (c.left) {
            EXPECT_EQ(kComboBox9Items[static_cast<std::size_t>(c.item)], c.text) << what;
            // The click turns automatic off and the apply call sets the range, both with the same
            // item number. The item texts are compared with their padding spaces.
            ComboBox9Click(s, c.item);
            EXPECT_EQ(s.AutoRangeLeft, 0);
            const RangeChange change = ApplyLeftRange(s, c.item);
            ExpectApplied(change, s.LeftRange, s.LeftScaleStep, s.LeftRangeFactor, c.expect, what);
        } else {
            EXPECT_EQ(kComboBox10Items[static_cast<std::size_t>(c.item)], c.text) << what;
            ComboBox10Click(s, c.item);
            EXPECT_EQ(s.AutoRangeRight, 0);
            const RangeChange change = ApplyRightRange(s, c.item);
            ExpectApplied(change, s.RightRange, s.RightScaleStep, s.RightRangeFactor, c.expect,
                          what);
        }
    }
}

TEST_F(MeasureTest, ItemZeroReturnsToAutomaticAndNoItemKeepsTheRange) {
    s.LeftPeak = 3000;
    ComboBox9Click(s, 8);
    ApplyLeftRange(s, 8);
    // The peak of 3000 asks for 200 mV, so staying at 2 mV shows that an empty selection neither
    // changes the range nor falls back to automatic.
    EXPECT_FALSE(ApplyLeftRange(s, -1).changed); // editable box, nothing selected
    EXPECT_EQ(s.LeftRange, VoltRange::mV2);
    ComboBox9Click(s, kRangeBoxAutomatic);
    EXPECT_EQ(s.AutoRangeLeft, 1);
    EXPECT_TRUE(ApplyLeftRange(s, kRangeBoxAutomatic).changed);
    EXPECT_EQ(s.LeftRange, VoltRange::mV200);
}
