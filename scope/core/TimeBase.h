#pragma once

#include "ScopeState.h"
#include "TriggerChannel.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace duoscope {

struct TimeBase {
    int rulerMs;            // the time across the ruler's ten divisions
    std::int32_t pointStep; // samples between trace points
    double pointSpacing;    // pixels between trace points
    double upToHz;          // the automatic choice takes it up to this frequency
};

// Indexed by time base, 1 (100 ms) to 7 (1 ms); entry 0 stands for none.
// The pairs fit a client width near 794 pixels and are not scaled with it.
inline constexpr std::array<TimeBase, 8> kTimeBases{{
    {0, 0, 0.0, 0.0},
    {100, 6, 1.0, 30.0},
    {50, 3, 1.0, 70.0},
    {20, 1, 0.83, 150.0},
    {10, 1, 1.65, 250.0},
    {5, 1, 3.3, 600.0},
    {2, 1, 8.5, 1200.0},
    {1, 1, 17.0, 0.0},
}};
constexpr int kFastestTimeBase = 7;

// ComboBox1: item 0 automatic, 1 to 7 the time bases, 8 from the generator.
inline constexpr std::array<std::string_view, 9> kComboBox1Items{
    "automatická",  "   100 msec",  "    50 msec",  "    20 msec", "    10 msec",
    "      5 msec", "      2 msec", "      1 msec", " generátoru",
};
inline constexpr std::string_view kComboBox1Hint = "nastavení časové osy";
constexpr int kComboBox1Automatic = 0;
constexpr int kComboBox1Generator = 8;

// A frequency on a band limit takes the slower time base.
int TimeBaseForFrequency(double hz);

// The time base of a frame: from the trigger channel's frequency when
// automatic, else ComboBox1's item; kNoTimeBase when neither gives one.
int SelectTimeBase(const ScopeState& s, TriggerChannel trigger, int comboBox1Item);

// The user's choice in ComboBox1; it takes effect with the next frame.
void ComboBox1Click(ScopeState& s, int selectedItem);

} // namespace duoscope
