#include "QtRingPlayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>

namespace {

// Often enough that the sink never runs dry behind a busy window.
constexpr int kPumpMs = 10;
// The sink holds three blocks; the fourth waits here.
constexpr int kSinkBytes = (RingPlayer::kNumBuffers - 1) * RingPlayer::kBufferBytes;
// Once the ring is empty, what the sink still holds plays out first.
constexpr qint64 kDrainMs = kSinkBytes * 1000LL / (2 * RingPlayer::kSampleRate) + 200;

QAudioFormat PlayingFormat() {
    QAudioFormat format;
    format.setSampleRate(RingPlayer::kSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

QAudioDevice DefaultOutput(const std::string& serverDefault) {
    if (!serverDefault.empty()) {
        const QByteArray name(serverDefault.data(), static_cast<qsizetype>(serverDefault.size()));
        for (const QAudioDevice& device : QMediaDevices::audioOutputs()) {
            if (device.id() == name)
                return device;
        }
    }
    return QMediaDevices::defaultAudioOutput();
}

bool Healthy(QAudio::Error e) {
    return e == QAudio::NoError || e == QAudio::UnderrunError;
}

} // namespace

QtRingPlayer::QtRingPlayer(QObject* parent) : QObject(parent) {
    timer_.setInterval(kPumpMs);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &QtRingPlayer::pump);
}

QtRingPlayer::~QtRingPlayer() {
    close();
    // Deleting a sink runs the event loop: do it while this object is whole.
    if (sink_ != nullptr) {
        disconnect(sink_, nullptr, this, nullptr);
        delete sink_;
    }
}

int QtRingPlayer::sinkBufferBytes() const {
    return sink_ != nullptr ? static_cast<int>(sink_->bufferSize()) : 0;
}

bool QtRingPlayer::chooseDevice() {
    server_.refresh();
    const QAudioDevice device = DefaultOutput(server_.defaultSinkName());
    if (device.isNull())
        return false;
    if (sink_ != nullptr && device.id() == deviceId_)
        return true;
    if (sink_ != nullptr) {
        disconnect(sink_, nullptr, this, nullptr);
        sink_->deleteLater();
    }
    sink_ = new QAudioSink(device, PlayingFormat(), this);
    connect(sink_, &QAudioSink::stateChanged, this, &QtRingPlayer::onStateChanged);
    deviceId_ = device.id();
    return true;
}

bool QtRingPlayer::start() {
    if (open_ || filling_)
        return false;
    if (!chooseDevice())
        return false;
    if (!openSink(kSinkBytes)) {
        close();
        return false;
    }
    // The server keeps a little of the buffer for itself (50 ms here); ask
    // for that much more, or the delay of a change drops below 1.5 s.
    const qint64 shortfall = kSinkBytes - sink_->bufferSize();
    if (shortfall > 0) {
        sink_->stop();
        if (!openSink(kSinkBytes + shortfall)) {
            close();
            return false;
        }
    }
    open_ = true;
    draining_ = false;
    toWriteHead_ = toWriteCount_ = written_ = nextFill_ = 0;
    for (int i = 0; i < kNumBuffers; ++i) {
        queued_[i] = fill(i);
        if (i == 0 && !queued_[i]) {
            close();
            return false;
        }
        if (queued_[i])
            toWrite_[toWriteCount_++] = i;
    }
    timer_.start();
    pump();
    return true;
}

bool QtRingPlayer::openSink(qint64 bytes) {
    // The sink keeps the buffer size the server granted last time: ask again.
    sink_->setBufferSize(bytes);
    io_ = sink_->start();
    return io_ != nullptr && Healthy(sink_->error()) && sink_->state() != QAudio::StoppedState;
}

bool QtRingPlayer::fill(int index) {
    int size = kBufferBytes;
    filling_ = true;
    const bool ok = onFillBuffer_ && onFillBuffer_(ring_[index].data(), size);
    filling_ = false;
    // Only whole samples play; a block without one would refill at once, forever.
    sizes_[index] = std::clamp(size, 0, kBufferBytes) & ~1;
    return ok && sizes_[index] > 0;
}

void QtRingPlayer::pump() {
    // A fill that runs an event loop (a message box) must not be entered again.
    if (filling_ || !open_)
        return;
    for (int fills = 0;;) {
        if (toWriteCount_ == 0) {
            if (std::none_of(queued_.begin(), queued_.end(), [](bool q) { return q; })) {
                if (!draining_) {
                    draining_ = true;
                    drainClock_.start();
                } else if (drainClock_.elapsed() >= kDrainMs) {
                    close();
                }
                return;
            }
            // At most one round of the ring per pass, whatever the fills return.
            if (fills++ == kNumBuffers)
                return;
            int index = nextFill_;
            while (!queued_[index])
                index = (index + 1) % kNumBuffers;
            nextFill_ = (index + 1) % kNumBuffers;
            queued_[index] = fill(index);
            // Dropped from the ring: the next block's fill waits for the next pass.
            if (!queued_[index] || !open_)
                return;
            toWriteHead_ = 0;
            toWrite_[0] = index;
            toWriteCount_ = 1;
            written_ = 0;
        }
        if (!writeHead())
            return;
        toWriteHead_ = (toWriteHead_ + 1) % kNumBuffers;
        --toWriteCount_;
        written_ = 0;
    }
}

// True once the first block to write is wholly in the sink.
bool QtRingPlayer::writeHead() {
    if (io_ == nullptr)
        return false;
    const int index = toWrite_[toWriteHead_];
    const qint64 room = sink_->bytesFree();
    if (room <= 0)
        return false;
    const auto* bytes = reinterpret_cast<const char*>(ring_[index].data());
    const qint64 wanted = std::min<qint64>(room, sizes_[index] - written_);
    const qint64 took = io_->write(bytes + written_, wanted);
    if (took > 0)
        written_ += static_cast<int>(took);
    return written_ == sizes_[index];
}

void QtRingPlayer::close() {
    timer_.stop();
    io_ = nullptr;
    if (sink_ != nullptr)
        sink_->stop();
    open_ = false;
    draining_ = false;
    toWriteCount_ = 0;
}

void QtRingPlayer::closeIfFailed() {
    if (open_ && sink_ != nullptr && sink_->state() == QAudio::StoppedState &&
        !Healthy(sink_->error()))
        close();
}

void QtRingPlayer::onStateChanged(QAudio::State state) {
    // A server that goes away stops the sink; the next start opens it again.
    // Not from inside the sink's own signal: on the next pass of the loop.
    if (state == QAudio::StoppedState && open_ && !Healthy(sink_->error()))
        QTimer::singleShot(0, this, &QtRingPlayer::closeIfFailed);
}
