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

// The file operations a tone start performs, in order: create (empty) and
// close, open for writing, nine writes, close.
class ToneFileIo {
public:
    virtual ~ToneFileIo() = default;
    virtual bool openCreate(const char* path) = 0; // an empty file
    virtual bool openWrite(const char* path) = 0;  // the file made, no truncation
    virtual bool write(const void* data, std::size_t size) = 0;
    // After the writes, false when the file could not take its name.
    virtual bool close() = 0;
};

// Writes the tone file through `io`. False when the file could not be made,
// opened for writing or put in place; failed writes are not examined.
bool WriteToneFile(ToneFileIo& io, const char* path, std::uint16_t rateCode,
                   const ToneSamples& samples);
