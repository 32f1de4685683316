#include "PulseRingPlayer.h"

#include <pulse/context.h>
#include <pulse/stream.h>

#include <algorithm>

namespace {

// How often the server reports what it has played: the delay of a refill.
constexpr std::uint32_t kRequestBytes = RingPlayer::kSampleRate / 50 * 2;

} // namespace

PulseRingPlayer::PulseRingPlayer(QObject* parent) : PulseStreamDevice(parent) {}

PulseRingPlayer::~PulseRingPlayer() {
    dropStream();
}

int PulseRingPlayer::sinkBufferBytes() const {
    if (!open_)
        return 0;
    return serverBytes_ > 0 ? static_cast<int>(serverBytes_) : kInServer * kBufferBytes;
}

bool PulseRingPlayer::start() {
    if (open_ || filling_)
        return false;
    if (!client_->reachable() || !fillRing())
        return false;
    open_ = true;
    refill_ = false;
    if (client_->context() != nullptr)
        openStream();
    return true;
}

bool PulseRingPlayer::fill(int index) {
    int size = kBufferBytes;
    filling_ = true;
    const bool ok = onFillBuffer_ && onFillBuffer_(ring_[index].data(), size);
    filling_ = false;
    // Only whole samples play; a block without one would refill at once, forever.
    sizes_[index] = std::clamp(size, 0, kBufferBytes) & ~1;
    return ok && sizes_[index] > 0;
}

// The whole ring from the generator's state; false when the first block is
// refused.
bool PulseRingPlayer::fillRing() {
    count_ = sent_ = partial_ = 0;
    for (int i = 0; i < kNumBuffers; ++i) {
        if (fill(i))
            order_[count_++] = i;
        else if (i == 0)
            return false;
    }
    return true;
}

void PulseRingPlayer::openStream() {
    pa_context* context = client_->context();
    if (!open_ || context == nullptr || stream_ != nullptr)
        return;
    const pa_sample_spec format{PA_SAMPLE_S16LE, kSampleRate, 1};
    stream_ = pa_stream_new(context, "generator", &format, nullptr);
    if (stream_ == nullptr)
        return;
    auto kick = [](pa_stream*, void* self) {
        static_cast<PulseRingPlayer*>(self)->service_.start();
    };
    pa_stream_set_state_callback(stream_, kick, this);
    pa_stream_set_write_callback(
        stream_,
        [](pa_stream*, std::size_t, void* self) {
            static_cast<PulseRingPlayer*>(self)->service_.start();
        },
        this);
    // Room for three whole blocks; playing starts with the first bytes.
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = kInServer * kBufferBytes;
    attr.prebuf = kRequestBytes;
    attr.minreq = kRequestBytes;
    attr.fragsize = static_cast<std::uint32_t>(-1);
    written_ = firstStart_ = 0;
    serverBytes_ = 0;
    sent_ = partial_ = 0;
    // No device named: the server's default, and whatever becomes the default.
    if (pa_stream_connect_playback(stream_, nullptr, &attr, PA_STREAM_NOFLAGS, nullptr, nullptr) <
        0)
        dropStream();
}

void PulseRingPlayer::dropStream() {
    ReleaseStream(stream_);
    serverBytes_ = 0;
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
    // What the server asks for while it holds nothing: PipeWire asks for
    // more than the room it reports.
    if (serverBytes_ == 0)
        serverBytes_ = std::max<std::int64_t>(pa_stream_get_buffer_attr(stream_)->tlength,
                                              pa_stream_writable_size(stream_));
    if (refill_) {
        refill_ = false;
        if (!fillRing()) {
            close();
            return;
        }
    } else {
        playedBlocks();
    }
    if (!open_ || stream_ == nullptr)
        return;
    // Every block was refused once played: the ring has run out.
    if (count_ == 0) {
        close();
        return;
    }
    writeBlocks();
}

// Refills each block the server has played and puts it at the end of the ring.
void PulseRingPlayer::playedBlocks() {
    // What the server asks for is what it played since: the room it keeps,
    // less what waits in it.
    const auto room = static_cast<std::int64_t>(pa_stream_writable_size(stream_));
    const std::int64_t played = written_ - std::max<std::int64_t>(serverBytes_ - room, 0);
    // At most one round of the ring per pass, whatever the fills return.
    for (int round = 0; round < kNumBuffers && sent_ > 0; ++round) {
        const int index = order_[0];
        if (firstStart_ + sizes_[index] > played)
            break;
        firstStart_ += sizes_[index];
        std::rotate(order_.begin(), order_.begin() + 1, order_.begin() + count_);
        --count_;
        --sent_;
        if (fill(index))
            order_[count_++] = index;
        if (!open_ || stream_ == nullptr)
            return;
    }
}

void PulseRingPlayer::writeBlocks() {
    std::size_t room = pa_stream_writable_size(stream_);
    while (sent_ < count_ && sent_ < kInServer && room > 0) {
        const int index = order_[sent_];
        const auto* bytes = reinterpret_cast<const char*>(ring_[index].data());
        const std::size_t n = std::min<std::size_t>(room, sizes_[index] - partial_);
        if (pa_stream_write(stream_, bytes + partial_, n, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return;
        written_ += static_cast<std::int64_t>(n);
        room -= n;
        partial_ += static_cast<int>(n);
        if (partial_ == sizes_[index]) {
            ++sent_;
            partial_ = 0;
        }
    }
}

void PulseRingPlayer::close() {
    reopen_.stop();
    dropStream();
    open_ = false;
    count_ = sent_ = partial_ = 0;
}

void PulseRingPlayer::onReady(bool /*again*/) {
    if (open_)
        openStream();
}

void PulseRingPlayer::onLost() {
    dropStream();
    // Whatever the ring held was lost with the server; it is filled afresh
    // from the generator's state once the server is back.
    refill_ = true;
}
