#pragma once

#include "AmplitudeSpectrum.h"
#include "Fundamental.h"
#include "HarmonicAnalysis.h"
#include "HarmonicAverage.h"
#include "InputHistory.h"
#include "InputListener.h"
#include "Spectrogram.h"
#include "SpectrumAverage.h"
#include "SpectrumChannel.h"
#include "SpectrumPeak.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace duoscope {

struct SpectrumSettings {
    int length = 16384; // a power of two, 4096 to 65,536
    WindowKind window = WindowKind::FlatTop;
    Averaging averaging;
    // The channel of the highest peak, the table and the spectrogram.
    SpectrumChannel analysed = SpectrumChannel::Left;
    bool operator==(const SpectrumSettings&) const = default;
};

// The spectrum's measurement, without Qt: it takes every input buffer into
// its history (a room that listens to the input, InputListener), and each
// update computes from the history up to a given frame both channels'
// spectra with their averages and peaks, the analysed channel's highest
// peak and a spectrogram column at each tenth of a second of input; the table of
// harmonics on request. Everything it needs is made with it: an update
// allocates nothing.
class SpectrumEngine final : public InputListener {
public:
    SpectrumEngine();

    // While on, the input records without a break.
    void setListening(bool on) { listening_ = on; }
    // Where the input can tell, while a buffer is delivered, how many
    // frames before now its first frame was recorded, and a steady clock
    // in nanoseconds: a buffer that lies off its place in the count (the
    // server skipped some sound) does not continue what came before.
    using InputAge = std::function<std::optional<std::int64_t>()>;
    using Clock = std::function<std::int64_t()>;
    void setTiming(InputAge age, Clock clock);
    void burstStarted() override;
    void bufferFilled(const std::int16_t* samples, int bytes) override;
    bool keepRecording() const override { return listening_; }

    // A new length, window or channel starts the averages anew.
    void configure(const SpectrumSettings& settings);
    const SpectrumSettings& settings() const { return settings_; }
    const InputHistory& history() const { return history_; }
    // Forgets the averages, the peaks and the spectrogram (not the input).
    void restart();
    void resetPeaks();

    // Frames of continuous input still missing before `end` for a whole
    // transform.
    std::int64_t framesMissing(std::int64_t end) const;
    // One update from the frames up to `end` (at most history().total()).
    // False, changing nothing, without a whole transform of continuous
    // input before it.
    bool update(std::int64_t end);
    // The table of harmonics from the same frames, averaged as the spectra.
    bool updateHarmonics(std::int64_t end);

    int bins() const { return spectrum_.bins(); }
    double binHz() const { return spectrum_.binHz(); }
    // RMS counts per bin: the last spectrum, its average and the highest.
    const double* latest(SpectrumChannel c) const { return latest_[Index(c)].data(); }
    const double* levels(SpectrumChannel c) const { return averages_[Index(c)].levels(); }
    const double* peaks(SpectrumChannel c) const { return averages_[Index(c)].peaks(); }
    int averaged() const { return averages_[0].added(); }
    // The analysed channel's highest peak in the last spectrum.
    const SpectrumPeak& peak() const { return peak_; }
    const HarmonicTable& harmonics() const { return harmonicAverage_.result(); }
    const Spectrogram& spectrogram() const { return spectrogram_; }
    // The frame the last update ended at; 0 before the first.
    std::int64_t updatedTo() const { return updatedTo_; }

private:
    static std::size_t Index(SpectrumChannel c) { return c == SpectrumChannel::Left ? 0 : 1; }

    bool listening_ = false;
    InputAge age_;
    Clock clock_;
    bool anchored_ = false;
    std::int64_t anchorNs_ = 0;    // when the last buffer's first frame was recorded
    std::int64_t anchorFrame_ = 0; // the frame of the history it is
    SpectrumSettings settings_;
    InputHistory history_;
    AmplitudeSpectrum spectrum_;
    std::array<std::array<double, AmplitudeSpectrum::kMaxBins>, 2> latest_{};
    std::array<SpectrumAverage, 2> averages_;
    std::array<double, AmplitudeSpectrum::kMaxLength> stretch_{};
    PeakFinder peakFinder_;
    SpectrumPeak peak_;
    HarmonicAnalysis harmonicAnalysis_;
    HarmonicAverage harmonicAverage_;
    FundamentalMeter trackMeter_;
    std::array<std::int32_t, FundamentalMeter::kMaxFrames> trackFrames_{};
    Spectrogram spectrogram_;
    std::int64_t lastColumn_ = -1; // the grid's point of the last column
    std::int64_t updatedTo_ = 0;
};

} // namespace duoscope
