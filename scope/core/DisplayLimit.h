#pragma once

#include <cstdint>
#include <string_view>

namespace duoscope {

// Above this frequency the screen cannot show a signal any more.
constexpr double kMaxShownFrequency = 2500.0;

// What an operation does to Panel14, the red warning.
enum class Panel14Change { Keep, Hide, Show };

inline constexpr std::string_view kPanel14Caption =
    "překročena mez zobrazitelnosti - snižte frekvenci";

// Setting generator 1's frequency (slider or stepped run) shows or hides it.
inline Panel14Change Panel14ForGenerator(std::int32_t gen1Freq) {
    return gen1Freq > kMaxShownFrequency ? Panel14Change::Show : Panel14Change::Hide;
}

} // namespace duoscope
