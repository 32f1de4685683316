#include "PulseBurstRecorder.h"

#include <pulse/context.h>
#include <pulse/stream.h>

#include <algorithm>
#include <cstring>

namespace {

// Pieces of 20 ms: a burst ends that little after its last frame was heard.
constexpr std::uint32_t kPieceBytes = BurstRecorder::kFrameRate / 50 * 4;

} // namespace

PulseBurstRecorder::PulseBurstRecorder(QObject* parent) : PulseStreamDevice(parent) {
    openStream();
}

PulseBurstRecorder::~PulseBurstRecorder() {
    dropStream();
}

bool PulseBurstRecorder::start() {
    if (burst_ || !client_->reachable())
        return false;
    openStream();
    dropWaiting();
    queued_.fill(true);
    current_ = 0;
    filledBytes_ = 0;
    burst_ = true;
    return true;
}

void PulseBurstRecorder::openStream() {
    if (stream_ != nullptr)
        return;
    const pa_sample_spec format{PA_SAMPLE_S16LE, kFrameRate, 2};
    stream_ = NewStream({"vstup osciloskopu", "test"}, format);
    if (stream_ == nullptr)
        return;
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = attr.prebuf = attr.minreq = static_cast<std::uint32_t>(-1);
    attr.fragsize = kPieceBytes;
    // No device named: the server's default, and whatever becomes the default.
    // The timing tells how old the sound is that comes next.
    const auto flags = static_cast<pa_stream_flags_t>(
        PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
    if (pa_stream_connect_record(stream_, nullptr, &attr, flags) < 0)
        dropStream();
}

// A record stream's latency is the age of the first frame not yet read
// (dropped): the piece that a peek has just given.
std::optional<std::int64_t> PulseBurstRecorder::ageOfNextFrame() const {
    pa_usec_t latency = 0;
    int negative = 0;
    if (pa_stream_get_latency(stream_, &latency, &negative) != 0)
        return std::nullopt;
    const auto frames = static_cast<std::int64_t>(latency) * kFrameRate / 1'000'000;
    return negative != 0 ? -frames : frames;
}

void PulseBurstRecorder::dropStream() {
    ReleaseStream(stream_);
}

// A burst begins with sound that arrives after its start.
void PulseBurstRecorder::dropWaiting() {
    if (stream_ == nullptr || pa_stream_get_state(stream_) != PA_STREAM_READY)
        return;
    const void* data = nullptr;
    std::size_t size = 0;
    while (pa_stream_peek(stream_, &data, &size) == 0 && size > 0)
        pa_stream_drop(stream_);
}

void PulseBurstRecorder::service() {
    // A callback that runs an event loop must not see the next buffer early.
    if (delivering_ || stream_ == nullptr)
        return;
    const pa_stream_state_t state = pa_stream_get_state(stream_);
    if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) {
        // The input went away under a live server: the burst ends, and the
        // stream is asked for again.
        dropStream();
        burst_ = false;
        reopen_.start();
        return;
    }
    if (state != PA_STREAM_READY)
        return;
    pa_stream* const stream = stream_;
    const void* data = nullptr;
    std::size_t size = 0;
    while (pa_stream_peek(stream, &data, &size) == 0 && size > 0) {
        // Between bursts the sound is dropped as it comes.
        if (burst_) {
            pieceAge_ = ageOfNextFrame();
            if (!take(static_cast<const std::uint8_t*>(data), size))
                return;
        }
        pa_stream_drop(stream);
    }
}

// Copies one piece into the buffers, delivering each one that fills; a hole
// in the recording (no data) counts as silence. False when the stream went
// away during a delivery.
bool PulseBurstRecorder::take(const std::uint8_t* bytes, std::size_t size) {
    pa_stream* const stream = stream_;
    std::size_t at = 0;
    while (at < size && burst_) {
        auto* to = reinterpret_cast<std::uint8_t*>(buffers_[current_].data()) + filledBytes_;
        const std::size_t n = std::min<std::size_t>(size - at, kBufferBytes - filledBytes_);
        if (bytes != nullptr)
            std::memcpy(to, bytes + at, n);
        else
            std::memset(to, 0, n);
        at += n;
        filledBytes_ += static_cast<int>(n);
        if (filledBytes_ == kBufferBytes) {
            // The buffer began a buffer's length before where the piece
            // has got to.
            deliveredAge_.reset();
            if (pieceAge_)
                deliveredAge_ = *pieceAge_ + (kBufferBytes - static_cast<std::int64_t>(at)) / 4;
            deliver();
            deliveredAge_.reset();
            if (stream_ != stream)
                return false;
        }
    }
    return true;
}

void PulseBurstRecorder::deliver() {
    int size = kBufferBytes;
    delivering_ = true;
    const bool again = onBufferFilled_ && onBufferFilled_(buffers_[current_].data(), size);
    delivering_ = false;
    filledBytes_ = 0;
    queued_[current_] = again;
    if (std::none_of(queued_.begin(), queued_.end(), [](bool q) { return q; })) {
        burst_ = false;
        return;
    }
    do
        current_ = (current_ + 1) % kNumBuffers;
    while (!queued_[current_]);
}

void PulseBurstRecorder::onReady(bool /*again*/) {
    openStream();
}

void PulseBurstRecorder::onLost() {
    dropStream();
    burst_ = false;
}
