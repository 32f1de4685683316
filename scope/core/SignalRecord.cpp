/*
 * Writes a captured block out in two forms, a wave file built in memory behind a fixed 44-byte
 * header and a text table in millivolts. Both drop an odd sample at the end; the wave file keeps
 * the input's right-first order, while the table puts left first.
 */
#include "SignalRecord.h"

#include "DecimalText.h"
#include "LittleEndian.h"

#include <cmath>
#include <cstring>

namespace duoscope {

namespace {

constexpr std::uint32_t kRate = 44100;
constexpr std::uint16_t kChannels = 2;
constexpr std::uint16_t kBytesPerSample = 2;
constexpr std::size_t kHeaderBytes = 44;

} // namespace

std::vector<std::uint8_t> SignalWaveFile(std::span<const std::int16_t> interleaved) {
    // Integer division rounds down to whole frames: 7 samples become 6.
    const std::size_t samples = interleaved.size() / kChannels * kChannels;
    const auto dataBytes = static_cast<std::uint32_t>(samples * kBytesPerSample);
    std::vector<std::uint8_t> f(kHeaderBytes + dataBytes);
    std::uint8_t* p = f.data();
    std::memcpy(p, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so it is the remaining 36 header bytes plus
    // the data.
    PutLe32(p + 4, 36 + dataBytes);
    std::memcpy(p + 8, "WAVEfmt ", 8);
    PutLe32(p + 16, 16);
    PutLe16(p + 20, 1); // PCM
    PutLe16(p + 22, kChannels);
    PutLe32(p + 24, kRate);
    PutLe32(p + 28, kRate * kChannels * kBytesPerSample);
    PutLe16(p + 32, kChannels * kBytesPerSample);
    PutLe16(p + 34, 16);
    std::memcpy(p + 36, "data", 4);
    PutLe32(p + 40, dataBytes);
    for (std::size_t i = 0; i < samples; ++i)
        PutLe16(p + kHeaderBytes + 2 * i, static_cast<std::uint16_t>(interleaved[i]));
    return f;
}

std::string SignalCsv(std::span<const std::int16_t> interleaved, const Calibration& calibration) {
    std::string out = "t [ms],L [mV],R [mV]\n";
    // The calibration factors are on an RMS scale for the readouts, hence the division by √2 for
    // single samples.
    const double left = calibration.leftFactor / std::sqrt(2.0);
    const double right = calibration.rightFactor / std::sqrt(2.0);
    const std::size_t frames = interleaved.size() / 2;
    // 28 bytes a row is only an estimate that saves reallocations; longer rows still fit, as the
    // string grows.
    out.reserve(out.size() + frames * 28);
    for (std::size_t i = 0; i < frames; ++i) {
        // Frame 441 lies at 441 · 1000 / 44100 = 10 ms.
        AppendFixed(out, static_cast<double>(i) * 1000.0 / kRate, 4);
        out += ',';
        AppendFixed(out, interleaved[2 * i + 1] * left, 4);
        out += ',';
        AppendFixed(out, interleaved[2 * i] * right, 4);
        out += '\n';
    }
    return out;
}

} // namespace duoscope
