#include "Spectrogram.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace duoscope {

Spectrogram::Spectrogram()
    : levels_(std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(kMaxColumns) *
                                                             kMaxBins)),
      meta_(kMaxColumns) {}

void Spectrogram::clear() {
    next_ = 0;
    count_ = 0;
}

namespace {

// The least RMS of each code: code c is (20·log10 rms − kFloorDb) / kStepDb
// + 1 rounded, from 1 on, at most 255; its values start half a step below
// it, code 1's at the floor itself.
const std::array<double, 256> kCodeFrom = [] {
    std::array<double, 256> from{};
    from[1] = std::pow(10.0, Spectrogram::kFloorDb / 20);
    for (int c = 2; c < 256; ++c)
        from[static_cast<std::size_t>(c)] =
            std::pow(10.0, (Spectrogram::kFloorDb + (c - 1.5) * Spectrogram::kStepDb) / 20);
    return from;
}();

} // namespace

std::uint8_t Spectrogram::Code(double rms) {
    // The last code whose values begin at or below rms, found in eight
    // halvings without a logarithm: a column codes every bin.
    std::size_t c = 0;
    for (std::size_t step = 128; step > 0; step /= 2)
        c += rms >= kCodeFrom[c + step] ? step : 0;
    return static_cast<std::uint8_t>(c);
}

double Spectrogram::LevelDb(std::uint8_t code) {
    return code == 0 ? -INFINITY : kFloorDb + (code - 1) * kStepDb;
}

void Spectrogram::add(const double* rms, int bins, double binHz, double trackHz,
                      std::int64_t endFrame) {
    bins = std::clamp(bins, 0, kMaxBins);
    std::uint8_t* out = levels_.get() + static_cast<std::size_t>(next_) * kMaxBins;
    for (int k = 0; k < bins; ++k)
        out[k] = Code(rms[k]);
    meta_[static_cast<std::size_t>(next_)] = {bins, binHz, trackHz, endFrame};
    next_ = (next_ + 1) % kMaxColumns;
    count_ = std::min(count_ + 1, kMaxColumns);
}

void Spectrogram::addGap(std::int64_t endFrame) {
    meta_[static_cast<std::size_t>(next_)] = {0, 1.0, NAN, endFrame};
    next_ = (next_ + 1) % kMaxColumns;
    count_ = std::min(count_ + 1, kMaxColumns);
}

Spectrogram::Column Spectrogram::column(int age) const {
    const int at = ((next_ - 1 - age) % kMaxColumns + kMaxColumns) % kMaxColumns;
    const Meta& m = meta_[static_cast<std::size_t>(at)];
    return {levels_.get() + static_cast<std::size_t>(at) * kMaxBins, m.bins, m.binHz, m.trackHz,
            m.endFrame};
}

std::uint8_t Spectrogram::Highest(const Column& c, double fromHz, double toHz) {
    if (c.bins <= 0)
        return 0;
    const int last = c.bins - 1;
    const int first = std::clamp(static_cast<int>(std::ceil(fromHz / c.binHz)), 0, last + 1);
    const int end = std::clamp(static_cast<int>(std::floor(toHz / c.binHz)), -1, last);
    if (first > end)
        return c.levels[std::clamp(static_cast<int>(std::lround((fromHz + toHz) / 2 / c.binHz)), 0,
                                   last)];
    return *std::max_element(c.levels + first, c.levels + end + 1);
}

} // namespace duoscope
