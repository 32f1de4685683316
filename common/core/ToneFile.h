#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// One period (or two) of the synthesizers' tone.
using ToneSamples = std::array<std::int16_t, 100>;

constexpr std::size_t kToneFileSize = 248;
constexpr const char* kToneFileName = "Vzor.wav";

// The file's bytes: a mono 16-bit wave file whose sample rate is
// rateCode * 1000, with a 20-byte 'fmt ' chunk.
std::array<std::uint8_t, kToneFileSize> BuildToneFile(std::uint16_t rateCode,
                                                      const ToneSamples& samples);
