#pragma once

#include <cstdint>

// A mixer volume word: low 16 bits the left level, high 16 bits the right
// level, 0xFFFF full and 0 silent.
constexpr std::uint32_t MakeVolumeWord(std::uint16_t left, std::uint16_t right) {
    return static_cast<std::uint32_t>(left) | (static_cast<std::uint32_t>(right) << 16);
}
constexpr std::uint16_t LeftLevel(std::uint32_t word) {
    return static_cast<std::uint16_t>(word & 0xFFFFu);
}
constexpr std::uint16_t RightLevel(std::uint32_t word) {
    return static_cast<std::uint16_t>(word >> 16);
}

// Level step k from 1 (loudest) to 15 (softest): (-k * 2^28 + k * 0xF000)
// modulo 2^32. The right level ends up k - 1 above the left one.
constexpr std::uint32_t VolumeWord(int k) {
    const auto uk = static_cast<std::uint32_t>(k);
    return 0u - uk * (1u << 28) + uk * 0xF000u;
}
