#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// Where the samples of a 16-bit PCM wave file lie in its bytes.
struct WaveFile {
    std::uint16_t channels = 0; // 1 or 2
    std::uint32_t sampleRate = 0;
    std::size_t dataOffset = 0; // from the start of the file
    std::size_t dataSize = 0;   // bytes, a whole number of frames

    std::size_t sampleCount() const { return dataSize / 2; }
};

// Walks the RIFF chunks of a whole file held in memory. Anything but 16-bit
// PCM in one or two channels, or a chunk that runs past the end, is refused.
std::optional<WaveFile> ParseWaveFile(std::span<const std::uint8_t> bytes);

// Decodes the little-endian samples into `out`; returns how many were
// copied (at most out.size()).
std::size_t CopyWaveSamples(std::span<const std::uint8_t> bytes, const WaveFile& wave,
                            std::span<std::int16_t> out);
