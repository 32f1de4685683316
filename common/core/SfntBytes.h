/*
 * Reads, overwrites and appends 16- and 32-bit integers with the high byte first; the 32-bit forms
 * are built from two 16-bit ones. Nothing here checks bounds, so for a read or a Put the caller
 * must make sure that all 2 or 4 bytes from `at` on exist.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Big-endian numbers in the bytes of a TrueType file.
namespace sfnt {

inline std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]);
}
inline std::int16_t S16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::int16_t>(U16(b, at));
}
inline std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(U16(b, at)) << 16 | U16(b, at + 2);
}
// Keeps only the low 16 bits, so -2 is stored as FF FE and signed and unsigned fields can share
// it.
inline void Put16(std::vector<std::uint8_t>& b, std::size_t at, int value) {
    b[at] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(value & 0xFF);
}
inline void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t value) {
    Put16(b, at, static_cast<int>(value >> 16));
    Put16(b, at + 2, static_cast<int>(value & 0xFFFF));
}
inline void Append16(std::vector<std::uint8_t>& b, int value) {
    b.resize(b.size() + 2);
    Put16(b, b.size() - 2, value);
}
inline void Append32(std::vector<std::uint8_t>& b, std::uint32_t value) {
    b.resize(b.size() + 4);
    Put32(b, b.size() - 4, value);
}

} // namespace sfnt
