#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace duoscope {

// The spectra of the last minute, one column a tenth of a second, each bin
// as a level code of half a decibel, with the fundamental found in each
// (its track). The storage for a minute of the longest transforms is made
// once, with the object, and left unwritten until columns fill it, so that
// shorter transforms do not take all of it from the system.
class Spectrogram {
public:
    static constexpr int kMaxColumns = 600;
    static constexpr int kMaxBins = 32769;
    static constexpr int kColumnFrames = 4410; // a tenth of a second
    // Code 1 is this many dB above one count RMS, each code half a dB
    // more; code 0 is less, or silence.
    static constexpr double kFloorDb = -40.0;
    static constexpr double kStepDb = 0.5;

    struct Column {
        const std::uint8_t* levels = nullptr;
        int bins = 0;
        double binHz = 0.0;
        double trackHz = 0.0; // NaN without a fundamental
        std::int64_t endFrame = 0;
    };

    Spectrogram();

    void clear();
    // A spectrum of RMS levels in counts.
    void add(const double* rms, int bins, double binHz, double trackHz, std::int64_t endFrame);
    // A column of nothing, where the input missed its tenth of a second.
    void addGap(std::int64_t endFrame);
    int columns() const { return count_; }
    // 0 is the newest.
    Column column(int age) const;

    static std::uint8_t Code(double rms);
    // dB above one count RMS; −infinity for code 0.
    static double LevelDb(std::uint8_t code);
    // The highest level of a column from `fromHz` to `toHz`, or the bin
    // nearest to their middle when no bin lies between them.
    static std::uint8_t Highest(const Column& column, double fromHz, double toHz);

private:
    struct Meta {
        int bins = 0;
        double binHz = 0.0;
        double trackHz = 0.0;
        std::int64_t endFrame = 0;
    };
    std::unique_ptr<std::uint8_t[]> levels_;
    std::vector<Meta> meta_;
    int next_ = 0;
    int count_ = 0;
};

} // namespace duoscope
