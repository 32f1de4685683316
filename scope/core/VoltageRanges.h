#pragma once

#include "ScopeState.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace duoscope {

// What a range sets; both channels share the values of a range.
struct VoltRangeSpec {
    double scaleStep; // value per 20-pixel step of the scale, in the labels' unit
    std::string_view topLabel;
    std::string_view bottomLabel;
    double factor; // multiplies the trace; its reciprocal is the zero threshold
};

// Indexed by VoltRange.
inline constexpr std::array<VoltRangeSpec, 15> kVoltRanges{{
    {0.1, "+mV", "-mV", 100.0}, // 1 mV
    {0.2, "+mV", "-mV", 50.0},  // 2 mV
    {0.5, "+mV", "-mV", 20.0},  // 5 mV
    {1.0, "+mV", "-mV", 10.0},  // 10 mV
    {2.0, "+mV", "-mV", 5.0},   // 20 mV
    {5.0, "+mV", "-mV", 2.0},   // 50 mV
    {10.0, "+mV", "-mV", 1.0},  // 100 mV
    {20.0, "+mV", "-mV", 0.5},  // 200 mV
    {50.0, "+mV", "-mV", 0.2},  // 500 mV
    {0.1, "+ V", "- V", 0.1},   // 1 V
    {0.2, "+ V", "- V", 0.05},  // 2 V
    {0.5, "+ V", "- V", 0.02},  // 5 V
    {1.0, "+ V", "- V", 0.01},  // 10 V
    {2.0, "+ V", "- V", 0.005}, // 20 V
    {5.0, "+ V", "- V", 0.002}, // 50 V
}};

inline const VoltRangeSpec& SpecOf(VoltRange r) {
    return kVoltRanges[static_cast<std::size_t>(r)];
}

// Range boxes: ComboBox9 (left) and ComboBox10 (right); the blanks belong to
// the texts. Item 0 chooses automatically.
constexpr int kRangeBoxAutomatic = 0;
inline constexpr std::array<std::string_view, 9> kComboBox9Items{
    "automaticky",   "    500 mV", "   200 mV",  "   100 mV",        "     50 mV",
    "     20 mV   ", "     10 mV", "      5 mV", "      2 mV      ",
};
inline constexpr std::array<std::string_view, 13> kComboBox10Items{
    "automaticky",  "      50 V",   "      20 V",   "      10 V",  "        5 V",
    "        2 V",  "        1 V",  "     500 mV",  "     200 mV", "     100 mV",
    "       50 mV", "       20 mV", "       10 mV",
};

// The range a box item selects by hand; none for item 0, -1 (nothing
// selected) and items past the list.
std::optional<VoltRange> LeftRangeOfItem(int comboBox9Item);
std::optional<VoltRange> RightRangeOfItem(int comboBox10Item);

// The automatic choice from the peak magnitude: left 1 mV to 2 V, right
// 10 mV to 2 V.
VoltRange AutoLeftRange(std::uint16_t peak);
VoltRange AutoRightRange(std::uint16_t peak);

// The outcome of a range step. When `changed`, the window writes the labels
// (Edit2/Edit5 left, Edit18/Edit19 right) and repaints the whole window.
struct RangeChange {
    bool changed = false;
    std::string_view topLabel;
    std::string_view bottomLabel;
};

// Picks the target range (automatic from the peak, else the box's item) and,
// when it differs from the applied one, sets scale step, factor and range.
RangeChange ApplyLeftRange(ScopeState& s, int comboBox9Item);
RangeChange ApplyRightRange(ScopeState& s, int comboBox10Item);

// A click on a range box: item 0 makes the channel automatic, any other
// (or none) manual. The next frame applies it.
void ComboBox9Click(ScopeState& s, int selectedItem);
void ComboBox10Click(ScopeState& s, int selectedItem);

// Start-up and optimum: both channels automatic in the 100 mV range, marked
// applied without writing the labels, which keep their design-time texts.
void ResetRanges(ScopeState& s);

} // namespace duoscope
