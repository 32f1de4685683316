#include "QtTonePlayer.h"

#include "WaveFile.h"

#include <QAudioSink>
#include <QMediaDevices>

#include <cstdio>

namespace {

// Qt pulls nothing from a buffer shorter than its 20 ms period, and a
// quarter second keeps the loop safe from a busy event loop.
constexpr int kBufferMs = 250;

bool healthy(QAudio::Error e) {
    return e == QAudio::NoError || e == QAudio::UnderrunError;
}

} // namespace

QtTonePlayer::QtTonePlayer(QObject* parent) : QObject(parent) {}

QtTonePlayer::~QtTonePlayer() {
    if (sink_ != nullptr)
        sink_->stop();
}

bool QtTonePlayer::loadSamples(const char* path, QAudioFormat& format) {
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr)
        return false;
    const std::size_t size = std::fread(file_.data(), 1, file_.size(), f);
    const bool whole = size < file_.size() && std::feof(f) != 0;
    std::fclose(f);
    if (!whole)
        return false;
    const std::span<const std::uint8_t> bytes(file_.data(), size);
    const auto wave = ParseWaveFile(bytes);
    if (!wave || wave->sampleCount() > decoded_.size())
        return false;
    const std::size_t n = CopyWaveSamples(bytes, *wave, decoded_);
    if (!source_.setSamples(std::span<const std::int16_t>(decoded_.data(), n)))
        return false;
    format.setSampleRate(static_cast<int>(wave->sampleRate));
    format.setChannelCount(wave->channels);
    format.setSampleFormat(QAudioFormat::Int16);
    return true;
}

void QtTonePlayer::dropSink() {
    if (sink_ == nullptr)
        return;
    sink_->stop();
    // Deleting a sink runs the event loop; never do that in the middle of a start.
    sink_->deleteLater();
    sink_ = nullptr;
}

bool QtTonePlayer::playLooped(const char* path) {
    // The sink reads the loop on this thread, so stopping it first is all the
    // protection the samples need while they are replaced.
    if (sink_ != nullptr)
        sink_->stop();
    QAudioFormat format;
    if (!loadSamples(path, format)) {
        dropSink();
        return false;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        dropSink();
        return false;
    }
    if (sink_ == nullptr || device != device_ || format != format_) {
        dropSink();
        sink_ = new QAudioSink(device, format, this);
        device_ = device;
        format_ = format;
    }
    // A sink keeps the smaller buffer the server granted last time; ask again
    // on every start.
    sink_->setBufferSize(format.bytesForDuration(qint64{kBufferMs} * 1000));
    sink_->start(&source_);
    if (!healthy(sink_->error()) || sink_->state() == QAudio::StoppedState) {
        dropSink();
        return false;
    }
    return true;
}

bool QtTonePlayer::stop() {
    if (sink_ == nullptr)
        return true;
    sink_->stop();
    // A sink whose server went away stays stopped with its error.
    return healthy(sink_->error());
}
