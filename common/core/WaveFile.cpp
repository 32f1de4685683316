/*
 * Finds the samples of a RIFF wave file and decodes them. ParseWaveFile checks the header, walks
 * the chunks until it has one format and one data chunk, and then vets the format. It returns
 * offsets and no pointers, so CopyWaveSamples must be given the same bytes again. Numbers are put
 * together byte by byte, which makes the result independent of the host's byte order and
 * alignment.
 */
#include "WaveFile.h"

#include <algorithm>
#include <cstring>

namespace {

std::uint16_t get16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t get32(const std::uint8_t* p) {
    return get16(p) | (static_cast<std::uint32_t>(get16(p + 2)) << 16);
}

bool is(const std::uint8_t* p, const char (&tag)[5]) {
    return std::memcmp(p, tag, 4) == 0;
}

constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kMinFormat = 16;
constexpr std::uint16_t kPcm = 1;

} // namespace

std::optional<WaveFile> ParseWaveFile(std::span<const std::uint8_t> bytes) {
    const std::uint8_t* p = bytes.data();
    if (bytes.size() < 12 || !is(p, "RIFF") || !is(p + 8, "WAVE"))
        return std::nullopt;
    const std::size_t riffSize = get32(p + 4);
    // The size counts from byte 8 and so includes the 4 bytes of "WAVE". Bytes after the RIFF
    // chunk are allowed and ignored.
    if (riffSize < 4 || riffSize > bytes.size() - 8)
        return std::nullopt;
    const std::size_t end = 8 + riffSize;

    const std::uint8_t* format = nullptr;
    WaveFile wave;
    bool haveData = false;
    std::size_t pos = 12;
    // The two chunks may come in either order, with others between them. `pos` never passes `end`,
    // so the unsigned difference cannot wrap.
    while (end - pos >= kChunkHeader && !(format != nullptr && haveData)) {
        const std::uint8_t* chunk = p + pos;
        const std::size_t size = get32(chunk + 4);
        const std::size_t body = pos + kChunkHeader;
        // Compared by subtraction because body + size could overflow a 32-bit size_t.
        if (size > end - body)
            return std::nullopt;
        if (is(chunk, "fmt ") && format == nullptr) {
            if (size < kMinFormat)
                return std::nullopt;
            format = p + body;
        } else if (is(chunk, "data") && !haveData) {
            wave.dataOffset = body;
            wave.dataSize = size;
            haveData = true;
        }
        // Chunks start on even offsets; the pad byte of the last one may be missing.
        pos = body + size;
        // A 5-byte body at 20 ends at 25, and the next chunk starts at 26.
        if (size % 2 != 0 && pos < end)
            ++pos;
    }
    if (format == nullptr || !haveData)
        return std::nullopt;

    const std::uint16_t tag = get16(format);
    wave.channels = get16(format + 2);
    wave.sampleRate = get32(format + 4);
    const std::uint16_t blockAlign = get16(format + 12);
    const std::uint16_t bits = get16(format + 14);
    // A stereo frame is 4 bytes, so 10 bytes of stereo data are refused, while an empty data chunk
    // passes.
    if (tag != kPcm || bits != 16 || (wave.channels != 1 && wave.channels != 2) ||
        blockAlign != 2 * wave.channels || wave.sampleRate == 0 || wave.dataSize % blockAlign != 0)
        return std::nullopt;
    return wave;
}

std::size_t CopyWaveSamples(std::span<const std::uint8_t> bytes, const WaveFile& wave,
                            std::span<std::int16_t> out) {
    // Checked again, since nothing ties `wave` to these bytes.
    if (wave.dataOffset > bytes.size() || wave.dataSize > bytes.size() - wave.dataOffset)
        return 0;
    const std::size_t n = std::min(wave.sampleCount(), out.size());
    const std::uint8_t* p = bytes.data() + wave.dataOffset;
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<std::int16_t>(get16(p + 2 * i));
    return n;
}
