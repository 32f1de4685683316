/*
 * Turns a channel's peak or its range box item into a VoltRange and copies that range's scale step
 * and trace factor into ScopeState. A click on a box only switches the automatic flag; the Apply
 * functions later read flag, peak and item together. They report a change just once, when the
 * target differs from the range already applied, and hand back the labels to write.
 */
#include "VoltageRanges.h"

namespace duoscope {

namespace {

// Items 1 onwards, in box order.
constexpr std::array<VoltRange, 8> kComboBox9Ranges{
    VoltRange::mV500, VoltRange::mV200, VoltRange::mV100, VoltRange::mV50,
    VoltRange::mV20,  VoltRange::mV10,  VoltRange::mV5,   VoltRange::mV2,
};
constexpr std::array<VoltRange, 12> kComboBox10Ranges{
    VoltRange::V50,   VoltRange::V20,  VoltRange::V10,   VoltRange::V5,
    VoltRange::V2,    VoltRange::V1,   VoltRange::mV500, VoltRange::mV200,
    VoltRange::mV100, VoltRange::mV50, VoltRange::mV20,  VoltRange::mV10,
};

// The lowest peak that selects each range from 2 mV up; below 25 it is 1 mV.
struct Band {
    std::uint16_t from;
    VoltRange range;
};
// Ordered from the highest threshold down, because the first match wins. A peak of 3000 fails
// 22500, 11250 and 4500, passes 2250 and gets 200 mV.
constexpr std::array<Band, 10> kBands{{
    {22500, VoltRange::V2},
    {11250, VoltRange::V1},
    {4500, VoltRange::mV500},
    {2250, VoltRange::mV200},
    {1125, VoltRange::mV100},
    {450, VoltRange::mV50},
    {225, VoltRange::mV20},
    {112, VoltRange::mV10},
    {45, VoltRange::mV5},
    {25, VoltRange::mV2},
}};

template <std::size_t N>
std::optional<VoltRange> RangeOfItem(const std::array<VoltRange, N>& ranges, int item) {
    if (item < 1 || item > static_cast<int>(N))
        return std::nullopt;
    return ranges[static_cast<std::size_t>(item - 1)];
}

RangeChange Apply(std::optional<VoltRange> target, VoltRange& applied, double& scaleStep,
                  double& factor) {
    // With no target, as for item -1 in manual mode, the applied range stays in force and the
    // result asks for no repaint.
    if (!target || *target == applied)
        return {};
    const VoltRangeSpec& range = SpecOf(*target);
    scaleStep = range.scaleStep;
    factor = range.factor;
    applied = *target;
    return {true, range.topLabel, range.bottomLabel};
}

} // namespace

std::optional<VoltRange> LeftRangeOfItem(int comboBox9Item) {
    return RangeOfItem(kComboBox9Ranges, comboBox9Item);
}

std::optional<VoltRange> RightRangeOfItem(int comboBox10Item) {
    return RangeOfItem(kComboBox10Ranges, comboBox10Item);
}

VoltRange AutoLeftRange(std::uint16_t peak) {
    for (const Band& band : kBands)
        if (peak >= band.from)
            return band.range;
    return VoltRange::mV1;
}

VoltRange AutoRightRange(std::uint16_t peak) {
    // The right channel has no ranges below 10 mV: its lowest band takes in
    // all the left's lower ones.
    const VoltRange left = AutoLeftRange(peak);
    // The comparison relies on VoltRange running from the smallest range to the largest, the order
    // kVoltRanges is indexed in.
    return left < VoltRange::mV10 ? VoltRange::mV10 : left;
}

RangeChange ApplyLeftRange(ScopeState& s, int comboBox9Item) {
    const std::optional<VoltRange> target =
        s.AutoRangeLeft == 1 ? AutoLeftRange(s.LeftPeak) : LeftRangeOfItem(comboBox9Item);
    return Apply(target, s.LeftRange, s.LeftScaleStep, s.LeftRangeFactor);
}

RangeChange ApplyRightRange(ScopeState& s, int comboBox10Item) {
    const std::optional<VoltRange> target =
        s.AutoRangeRight == 1 ? AutoRightRange(s.RightPeak) : RightRangeOfItem(comboBox10Item);
    return Apply(target, s.RightRange, s.RightScaleStep, s.RightRangeFactor);
}

void ComboBox9Click(ScopeState& s, int selectedItem) {
    s.AutoRangeLeft = selectedItem == kRangeBoxAutomatic ? 1 : 0;
}

void ComboBox10Click(ScopeState& s, int selectedItem) {
    s.AutoRangeRight = selectedItem == kRangeBoxAutomatic ? 1 : 0;
}

void ResetRanges(ScopeState& s) {
    // The range fields are set directly, not through Apply, so a first peak from 1125 to 2249
    // selects the range already applied and reports no change.
    s.LeftRange = s.RightRange = VoltRange::mV100;
    s.LeftScaleStep = s.RightScaleStep = SpecOf(VoltRange::mV100).scaleStep;
    s.LeftRangeFactor = s.RightRangeFactor = SpecOf(VoltRange::mV100).factor;
    s.AutoRangeLeft = s.AutoRangeRight = 1;
}

} // namespace duoscope
