#include "PulseTonePlayer.h"

#include "WaveFile.h"

#include <pulse/context.h>
#include <pulse/stream.h>

#include <algorithm>
#include <cstdio>
#include <span>

namespace {

// What waits in the server: enough for a busy event loop, and dropped at
// every start and stop, so it delays nothing that is heard.
constexpr int kBufferMs = 200;
constexpr int kRequestMs = 20;
// How long a stop waits for the server to have stopped the tone.
constexpr int kStopWaitMs = 300;

std::uint32_t BytesFor(int ms, std::uint32_t rate, std::uint8_t channels) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(rate) * ms / 1000) * 2 * channels;
}

} // namespace

PulseTonePlayer::PulseTonePlayer(QObject* parent) : PulseStreamDevice(parent) {}

PulseTonePlayer::~PulseTonePlayer() {
    dropStream();
}

bool PulseTonePlayer::loadSamples(const char* path) {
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
    if (!wave || wave->sampleCount() > decoded_.size() || wave->sampleRate == 0 ||
        wave->channels == 0)
        return false;
    const std::size_t n = CopyWaveSamples(bytes, *wave, decoded_);
    if (!source_.setSamples(std::span<const std::int16_t>(decoded_.data(), n)))
        return false;
    rate_ = wave->sampleRate;
    channels_ = static_cast<std::uint8_t>(wave->channels);
    return true;
}

bool PulseTonePlayer::playLooped(const char* path) {
    stop();
    if (!loadSamples(path) || !client_->reachable())
        return false;
    playing_ = true;
    // Another format needs another stream; the first sound waits for it.
    if (stream_ != nullptr && (streamRate_ != rate_ || streamChannels_ != channels_))
        dropStream();
    if (stream_ == nullptr) {
        openStream();
        return true;
    }
    if (pa_stream_get_state(stream_) == PA_STREAM_READY) {
        // The stop emptied the server's buffer: fill it whole at once, so the
        // tone starts without waiting for the server to ask.
        writeLoop(std::max<std::size_t>(pa_stream_writable_size(stream_),
                                        pa_stream_get_buffer_attr(stream_)->tlength));
        pa_operation* op = pa_stream_cork(stream_, 0, nullptr, nullptr);
        if (op != nullptr)
            pa_operation_unref(op);
        client_->sendNow();
    }
    return true;
}

bool PulseTonePlayer::stop() {
    playing_ = false;
    if (stream_ != nullptr && pa_stream_get_state(stream_) == PA_STREAM_READY) {
        pa_operation* cork = pa_stream_cork(stream_, 1, nullptr, nullptr);
        if (cork != nullptr)
            pa_operation_unref(cork);
        // The server answers in order: once the flush is done, nothing of
        // the tone is played any more.
        client_->finish(pa_stream_flush(stream_, nullptr, nullptr), kStopWaitMs);
    }
    return true;
}

void PulseTonePlayer::openStream() {
    if (!playing_ || stream_ != nullptr)
        return;
    const pa_sample_spec format{PA_SAMPLE_S16LE, rate_, channels_};
    stream_ = NewStream({"tón", "music"}, format);
    if (stream_ == nullptr)
        return;
    streamRate_ = rate_;
    streamChannels_ = channels_;
    // The loop is written as soon as the server has room, not a pass later.
    pa_stream_set_write_callback(
        stream_,
        [](pa_stream*, std::size_t bytes, void* self) {
            auto* me = static_cast<PulseTonePlayer*>(self);
            if (me->playing_)
                me->writeLoop(bytes);
        },
        this);
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = BytesFor(kBufferMs, rate_, channels_);
    attr.prebuf = static_cast<std::uint32_t>(-1);
    attr.minreq = BytesFor(kRequestMs, rate_, channels_);
    attr.fragsize = static_cast<std::uint32_t>(-1);
    // No device named: the server's default, and whatever becomes the default.
    if (pa_stream_connect_playback(stream_, nullptr, &attr, PA_STREAM_NOFLAGS, nullptr, nullptr) <
        0)
        dropStream();
}

void PulseTonePlayer::dropStream() {
    ReleaseStream(stream_);
}

void PulseTonePlayer::service() {
    if (stream_ == nullptr)
        return;
    const pa_stream_state_t state = pa_stream_get_state(stream_);
    if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) {
        // The output went away under a live server: ask again for one.
        dropStream();
        reopen_.start();
    }
}

// The loop, carried on where the last write stopped, straight into the
// server's memory.
void PulseTonePlayer::writeLoop(std::size_t bytes) {
    const std::size_t frame = 2u * channels_;
    bytes -= bytes % frame;
    while (bytes > 0) {
        void* data = nullptr;
        std::size_t n = bytes;
        if (pa_stream_begin_write(stream_, &data, &n) < 0 || data == nullptr)
            return;
        n -= n % frame;
        if (n == 0) {
            pa_stream_cancel_write(stream_);
            return;
        }
        source_.read(static_cast<char*>(data), static_cast<qint64>(n));
        if (pa_stream_write(stream_, data, n, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return;
        bytes -= n;
    }
}

void PulseTonePlayer::onReady(bool /*again*/) {
    openStream();
}

void PulseTonePlayer::onLost() {
    // A tone that sounds now sounds again when the server is back.
    dropStream();
}
