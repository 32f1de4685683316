#include "SpectrumEngine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

namespace duoscope {

SpectrumEngine::SpectrumEngine() {
    configure(settings_);
}

namespace {

// A buffer this far off the place the last one and its frames give it
// was not recorded right after it: as the frequency response takes it.
constexpr std::int64_t kMovedNs = 25'000'000;

} // namespace

void SpectrumEngine::setTiming(InputAge age, Clock clock) {
    age_ = std::move(age);
    clock_ = std::move(clock);
    anchored_ = false;
}

void SpectrumEngine::burstStarted() {
    history_.breakHere();
    anchored_ = false;
}

void SpectrumEngine::bufferFilled(const std::int16_t* samples, int bytes) {
    const std::optional<std::int64_t> age = age_ ? age_() : std::nullopt;
    if (age && clock_) {
        const std::int64_t told = clock_() - *age * 1'000'000'000 / 44100;
        const std::int64_t counted =
            anchorNs_ + (history_.total() - anchorFrame_) * 1'000'000'000 / 44100;
        // Each buffer against the last, so that the input's clock may
        // drift from the steady one without a break.
        if (anchored_ && std::llabs(told - counted) > kMovedNs)
            history_.breakHere();
        anchored_ = true;
        anchorNs_ = told;
        anchorFrame_ = history_.total();
    }
    history_.append(samples, bytes / 4);
}

void SpectrumEngine::configure(const SpectrumSettings& settings) {
    const bool restartAll = settings.length != settings_.length ||
                            settings.window != settings_.window ||
                            settings.analysed != settings_.analysed;
    settings_ = settings;
    spectrum_.configure(settings.length, settings.window);
    for (SpectrumAverage& a : averages_)
        a.configure(spectrum_.bins(), settings.averaging);
    harmonicAverage_.configure(settings.averaging);
    if (restartAll) {
        for (SpectrumAverage& a : averages_)
            a.reset();
        harmonicAverage_.reset();
    }
}

void SpectrumEngine::restart() {
    for (SpectrumAverage& a : averages_)
        a.reset();
    harmonicAverage_.reset();
    spectrogram_.clear();
    peak_ = {};
    lastColumn_ = -1;
}

void SpectrumEngine::resetPeaks() {
    for (SpectrumAverage& a : averages_)
        a.resetPeaks();
}

std::int64_t SpectrumEngine::framesMissing(std::int64_t end) const {
    return std::max<std::int64_t>(settings_.length - history_.continuousBefore(end), 0);
}

bool SpectrumEngine::update(std::int64_t end) {
    end = std::min(end, history_.total());
    const int length = settings_.length;
    if (framesMissing(end) > 0)
        return false;
    for (SpectrumChannel c : {SpectrumChannel::Left, SpectrumChannel::Right}) {
        history_.copyChannel(c == SpectrumChannel::Right, end, length, spectrum_.samples());
        spectrum_.compute(latest_[Index(c)].data());
        averages_[Index(c)].add(latest_[Index(c)].data());
    }
    const SpectrumChannel a = settings_.analysed;
    history_.copyChannel(a == SpectrumChannel::Right, end, length, stretch_.data());
    peak_ = peakFinder_.find(latest_[Index(a)].data(), bins(), binHz(), stretch_.data(), length);

    // The spectrogram's columns stand on a grid of a tenth of a second of
    // input, whatever the pace of the updates: the first update past each
    // point gives it its spectrum (at most a tenth of a second later, and
    // without a transform of its own); the points a stall skipped stay
    // dark.
    const std::int64_t grid = end / Spectrogram::kColumnFrames * Spectrogram::kColumnFrames;
    if (grid > lastColumn_) {
        if (lastColumn_ >= 0)
            for (std::int64_t g = lastColumn_ + Spectrogram::kColumnFrames;
                 g < grid && g > grid - Spectrogram::kMaxColumns * Spectrogram::kColumnFrames;
                 g += Spectrogram::kColumnFrames)
                spectrogram_.addGap(g);
        // The track is the frequency readout's fundamental of the column.
        const int frames = std::min(length, FundamentalMeter::kMaxFrames);
        const double* from = stretch_.data() + (length - frames);
        for (int i = 0; i < frames; ++i)
            trackFrames_[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(from[i]);
        const Fundamental f = trackMeter_.measure(trackFrames_.data(), frames);
        spectrogram_.add(latest_[Index(a)].data(), bins(), binHz(),
                         f.kind == Fundamental::Kind::Periodic ? f.hz : NAN, grid);
        lastColumn_ = grid;
    }
    updatedTo_ = end;
    return true;
}

bool SpectrumEngine::updateHarmonics(std::int64_t end) {
    end = std::min(end, history_.total());
    const int length = settings_.length;
    if (framesMissing(end) > 0)
        return false;
    history_.copyChannel(settings_.analysed == SpectrumChannel::Right, end, length,
                         stretch_.data());
    harmonicAverage_.add(harmonicAnalysis_.analyse(stretch_.data(), length));
    return true;
}

} // namespace duoscope
