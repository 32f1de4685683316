#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

// One period (or two) of the synthesizers' tone.
using ToneSamples = std::array<std::int16_t, 100>;

constexpr std::size_t kToneFileSize = 248;
constexpr const char* kToneFileName = "Vzor.wav";

// The file's bytes: a mono 16-bit wave file whose sample rate is
// rateCode * 1000, with a 20-byte 'fmt ' chunk.
std::array<std::uint8_t, kToneFileSize> BuildToneFile(std::uint16_t rateCode,
                                                      const ToneSamples& samples);

// The file operations a tone start performs, in order: create (or cut to
// zero) and close, open for writing, nine writes, close.
class ToneFileIo {
public:
    virtual ~ToneFileIo() = default;
    virtual bool openCreate(const char* path) = 0; // creates or truncates
    virtual bool openWrite(const char* path) = 0;  // existing file, no truncation
    virtual bool write(const void* data, std::size_t size) = 0;
    virtual void close() = 0;
};

// Plain C stdio files.
class StdioToneFileIo final : public ToneFileIo {
public:
    ~StdioToneFileIo() override;
    bool openCreate(const char* path) override;
    bool openWrite(const char* path) override;
    bool write(const void* data, std::size_t size) override;
    void close() override;

private:
    std::FILE* file_ = nullptr;
};

// Writes the tone file through `io`. False when the file could not be opened
// (created or opened for writing); failed writes are not examined.
bool WriteToneFile(ToneFileIo& io, const char* path, std::uint16_t rateCode,
                   const ToneSamples& samples);
