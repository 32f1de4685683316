#include "SpectrumEngine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace duoscope {

SpectrumEngine::SpectrumEngine() {
    configure(settings_);
}

void SpectrumEngine::bufferFilled(const std::int16_t* samples, int bytes) {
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
    lastColumn_ = -Spectrogram::kColumnFrames;
}

void SpectrumEngine::resetPeaks() {
    for (SpectrumAverage& a : averages_)
        a.resetPeaks();
}

std::int64_t SpectrumEngine::framesMissing(std::int64_t end) const {
    return std::max<std::int64_t>(settings_.length - history_.continuousBefore(end), 0);
}

bool SpectrumEngine::update(std::int64_t end) {
    end = std::min(end, history_.written());
    const int length = settings_.length;
    if (framesMissing(end) > 0)
        return false;
    for (SpectrumChannel c : {SpectrumChannel::Left, SpectrumChannel::Right}) {
        history_.copy(c, end, length, spectrum_.samples());
        spectrum_.compute(latest_[Index(c)].data());
        averages_[Index(c)].add(latest_[Index(c)].data());
    }
    const SpectrumChannel a = settings_.analysed;
    history_.copy(a, end, length, stretch_.data());
    peak_ = peakFinder_.find(latest_[Index(a)].data(), bins(), binHz(), stretch_.data(), length);

    if (end - lastColumn_ >= Spectrogram::kColumnFrames) {
        // The track is the frequency readout's fundamental of the column.
        const int frames = std::min(length, FundamentalMeter::kMaxFrames);
        const double* from = stretch_.data() + (length - frames);
        for (int i = 0; i < frames; ++i)
            trackFrames_[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(from[i]);
        const Fundamental f = trackMeter_.measure(trackFrames_.data(), frames);
        spectrogram_.add(latest_[Index(a)].data(), bins(), binHz(),
                         f.kind == Fundamental::Kind::Periodic ? f.hz : NAN, end);
        lastColumn_ = end;
    }
    updatedTo_ = end;
    return true;
}

bool SpectrumEngine::updateHarmonics(std::int64_t end) {
    end = std::min(end, history_.written());
    const int length = settings_.length;
    if (framesMissing(end) > 0)
        return false;
    history_.copy(settings_.analysed, end, length, stretch_.data());
    harmonicAverage_.add(harmonicAnalysis_.analyse(stretch_.data(), length));
    return true;
}

} // namespace duoscope
