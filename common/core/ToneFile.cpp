/*
 * Lays out a complete wave file in a fixed array: the chunk headers go to the byte offsets named
 * in Layout, then the samples follow as little-endian words.
 */
#include "ToneFile.h"

#include "LittleEndian.h"

#include <cstring>

namespace {

struct Layout {
    // The data chunk starts where the 20-byte format body ends, 20 + 20 = 40, and its samples 8
    // bytes later.
    static constexpr std::size_t riff = 0, riffSize = 4, wave = 8, fmt = 12, fmtSize = 16,
                                 format = 20, data = 40, dataSize = 44, samples = 48;
    static constexpr std::size_t formatLength = 20, sampleBytes = 200;
};

} // namespace

std::array<std::uint8_t, kToneFileSize> BuildToneFile(std::uint16_t rateCode,
                                                      const ToneSamples& samples) {
    std::array<std::uint8_t, kToneFileSize> f{};
    std::uint8_t* p = f.data();
    const std::uint32_t rate = static_cast<std::uint32_t>(rateCode) * 1000u;
    std::memcpy(p + Layout::riff, "RIFF", 4);
    // The RIFF size omits its own 8-byte header: 248 - 8 = 240, made of 4 for WAVE, 28 for the fmt
    // chunk and 208 for the data chunk.
    PutLe32(p + Layout::riffSize, Layout::sampleBytes + 40);
    std::memcpy(p + Layout::wave, "WAVE", 4);
    std::memcpy(p + Layout::fmt, "fmt ", 4);
    PutLe32(p + Layout::fmtSize, Layout::formatLength);
    std::uint8_t* fmt = p + Layout::format;
    PutLe16(fmt + 0, 1);        // PCM
    PutLe16(fmt + 2, 1);        // mono
    PutLe32(fmt + 4, rate);     // samples per second
    PutLe32(fmt + 8, rate * 2); // average bytes per second
    PutLe16(fmt + 12, 2);       // block align
    PutLe16(fmt + 14, 16);      // bits per sample
    PutLe16(fmt + 16, 0);       // no extra format bytes; two zero fillers follow
    std::memcpy(p + Layout::data, "data", 4);
    PutLe32(p + Layout::dataSize, Layout::sampleBytes);
    for (std::size_t i = 0; i < samples.size(); ++i)
        PutLe16(p + Layout::samples + 2 * i, static_cast<std::uint16_t>(samples[i]));
    return f;
}
