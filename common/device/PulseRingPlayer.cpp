#include "PulseRingPlayer.h"

#include <pulse/context.h>
#include <pulse/stream.h>

#include <algorithm>

namespace {

// How often the server reports what it has played.
constexpr std::uint32_t kRequestBytes = RingPlayer::kSampleRate / 50 * 2;
// The room the server keeps: a whole block beside the lead, and a report's
// worth more.
constexpr std::uint32_t kServerBytes =
    RingPlayer::kBufferBytes + RingPlayer::kLeadBytes + kRequestBytes;
constexpr int kBytesPerMs = RingPlayer::kSampleRate * 2 / 1000;

} // namespace

PulseRingPlayer::PulseRingPlayer(QObject* parent) : PulseStreamDevice(parent), others_(client_) {
    due_.setSingleShot(true);
    connect(&due_, &QTimer::timeout, this, &PulseRingPlayer::service);
}

PulseRingPlayer::~PulseRingPlayer() {
    dropStream();
}

int PulseRingPlayer::sinkBufferBytes() const {
    if (!open_)
        return 0;
    return serverBytes_ > 0 ? static_cast<int>(serverBytes_) : static_cast<int>(kServerBytes);
}

bool PulseRingPlayer::start() {
    if (open_ || filling_)
        return false;
    if (!client_->reachable() || !fill())
        return false;
    open_ = true;
    refill_ = false;
    lastBlock_ = ending_ = false;
    if (client_->context() != nullptr)
        openStream();
    return true;
}

// The next block from the generator's state, waiting to be written; false
// when it is refused.
bool PulseRingPlayer::fill() {
    int size = kBufferBytes;
    filling_ = true;
    const bool ok = onFillBuffer_ && onFillBuffer_(block_.data(), size);
    filling_ = false;
    // Only whole samples play; a block without one would refill at once, forever.
    size_ = std::clamp(size, 0, kBufferBytes) & ~1;
    partial_ = 0;
    pending_ = ok && size_ > 0;
    return pending_;
}

void PulseRingPlayer::openStream() {
    if (!open_ || stream_ != nullptr)
        return;
    const pa_sample_spec format{PA_SAMPLE_S16LE, kSampleRate, 1};
    stream_ = NewStream({"generátor", "test"}, format);
    if (stream_ == nullptr)
        return;
    // Playing starts with the first bytes; the server reports every 20 ms.
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = kServerBytes;
    attr.prebuf = kRequestBytes;
    attr.minreq = kRequestBytes;
    attr.fragsize = static_cast<std::uint32_t>(-1);
    serverBytes_ = 0;
    partial_ = 0;
    // No device named: the server's default, and whatever becomes the default.
    const auto flags =
        static_cast<pa_stream_flags_t>(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
    if (pa_stream_connect_playback(stream_, nullptr, &attr, flags, nullptr, nullptr) < 0)
        dropStream();
}

void PulseRingPlayer::dropStream() {
    due_.stop();
    others_.watch(OtherPlayers::kDefaultOutput);
    ReleaseStream(stream_);
    serverBytes_ = 0;
}

// What is written and not yet played, in bytes, by the lower of two
// estimates, each of which one server lets fall behind: what the server
// asks for is the room it keeps less what waits in it, but PipeWire asks
// only well after it has played; the stream's latency, which libpulse
// carries forward in real time between the server's reports, stands still
// where PulseAudio's reports stop.
std::int64_t PulseRingPlayer::queued() const {
    const std::size_t room = pa_stream_writable_size(stream_);
    std::int64_t bytes =
        room == static_cast<std::size_t>(-1)
            ? 0
            : std::max<std::int64_t>(serverBytes_ - static_cast<std::int64_t>(room), 0);
    pa_usec_t latency = 0;
    int negative = 0;
    if (pa_stream_get_latency(stream_, &latency, &negative) == 0)
        bytes = std::min(bytes, negative != 0 ? 0
                                              : static_cast<std::int64_t>(latency) * kSampleRate /
                                                    1'000'000 * 2);
    return bytes;
}

// What the stream's latency says is between a sample written now and the
// speaker, the sink's own delay included, and what still waits here.
std::int64_t PulseRingPlayer::queuedFrames() const {
    if (!open_)
        return 0;
    std::int64_t frames = pending_ ? (size_ - partial_) / 2 : 0;
    if (stream_ == nullptr)
        return frames;
    pa_usec_t latency = 0;
    int negative = 0;
    if (pa_stream_get_latency(stream_, &latency, &negative) == 0)
        frames += negative != 0 ? 0 : static_cast<std::int64_t>(latency) * kSampleRate / 1'000'000;
    else
        frames += queued() / 2;
    return frames;
}

void PulseRingPlayer::service() {
    // A fill that runs an event loop (a message box) must not be entered again.
    if (filling_ || !open_ || stream_ == nullptr)
        return;
    const pa_stream_state_t state = pa_stream_get_state(stream_);
    if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) {
        // The output went away under a live server: open it again.
        dropStream();
        refill_ = true;
        reopen_.start();
        return;
    }
    if (state != PA_STREAM_READY)
        return;
    // The server may move the stream to another output.
    others_.watch(pa_stream_get_device_index(stream_));
    // What the server asks for while it holds nothing: PipeWire asks for
    // more than the room it reports.
    if (serverBytes_ == 0)
        serverBytes_ = std::max<std::int64_t>(pa_stream_get_buffer_attr(stream_)->tlength,
                                              pa_stream_writable_size(stream_));
    if (refill_) {
        refill_ = false;
        lastBlock_ = ending_ = false;
        if (!fill()) {
            close();
            return;
        }
    }
    writeBlock();
    // The next block is computed once no more than the lead is left to play.
    while (!pending_ && !lastBlock_ && queued() <= kLeadBytes) {
        if (!fill())
            lastBlock_ = true;
        // A fill may have lost the stream with the server.
        if (!open_ || stream_ == nullptr)
            return;
        writeBlock();
    }
    if (pending_)
        return; // the server asks again as it makes room
    if (!lastBlock_) {
        due_.start(static_cast<int>((queued() - kLeadBytes) / kBytesPerMs) + 1);
    } else if (!ending_) {
        // The output ends once what was filled has played.
        ending_ = true;
        due_.start(static_cast<int>(queued() / kBytesPerMs) + 1);
    } else if (!due_.isActive()) {
        close();
    }
}

void PulseRingPlayer::writeBlock() {
    if (!pending_)
        return;
    const std::size_t room = pa_stream_writable_size(stream_);
    if (room == static_cast<std::size_t>(-1) || room == 0)
        return;
    const auto* bytes = reinterpret_cast<const char*>(block_.data());
    const std::size_t n = std::min<std::size_t>(room, static_cast<std::size_t>(size_ - partial_));
    if (pa_stream_write(stream_, bytes + partial_, n, nullptr, 0, PA_SEEK_RELATIVE) < 0)
        return;
    partial_ += static_cast<int>(n);
    pending_ = partial_ < size_;
}

void PulseRingPlayer::close() {
    reopen_.stop();
    dropStream();
    open_ = false;
    pending_ = false;
}

void PulseRingPlayer::onReady(bool /*again*/) {
    if (open_)
        openStream();
}

void PulseRingPlayer::onLost() {
    dropStream();
    // Whatever the server held was lost with it; once it is back the output
    // starts again from a block filled afresh from the generator's state.
    refill_ = true;
}
