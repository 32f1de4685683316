#include "QtBurstRecorder.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>

#include <algorithm>

namespace {

QAudioFormat RecordingFormat() {
    QAudioFormat format;
    format.setSampleRate(BurstRecorder::kFrameRate);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

// Qt's default input is the first source that is not a monitor, whatever the
// server's default is; look the server's choice up by name.
QAudioDevice DefaultInput(const std::string& serverDefault) {
    if (!serverDefault.empty()) {
        const QByteArray name(serverDefault.data(), static_cast<qsizetype>(serverDefault.size()));
        for (const QAudioDevice& device : QMediaDevices::audioInputs()) {
            if (device.id() == name)
                return device;
        }
    }
    return QMediaDevices::defaultAudioInput();
}

} // namespace

QtBurstRecorder::QtBurstRecorder(QObject* parent) : QObject(parent) {
    finishTimer_.setSingleShot(true);
    finishTimer_.setInterval(0);
    connect(&finishTimer_, &QTimer::timeout, this, &QtBurstRecorder::finishBurst);
}

QtBurstRecorder::~QtBurstRecorder() {
    finishTimer_.stop();
    closeDevice();
    // Deleting a source runs the event loop: do it while this object is whole.
    if (source_ != nullptr) {
        disconnect(source_, nullptr, this, nullptr);
        delete source_;
    }
}

bool QtBurstRecorder::chooseDevice() {
    server_.refresh();
    const std::string& name = server_.defaultSourceName();
    // Most bursts find the same default: only a change costs a device search.
    if (source_ != nullptr && !name.empty() &&
        deviceId_ == QByteArrayView(name.data(), name.size()))
        return true;
    const QAudioDevice device = DefaultInput(name);
    if (device.isNull())
        return false;
    if (source_ != nullptr && device.id() == deviceId_)
        return true;
    if (source_ != nullptr) {
        disconnect(source_, nullptr, this, nullptr);
        source_->deleteLater();
    }
    source_ = new QAudioSource(device, RecordingFormat(), this);
    connect(source_, &QAudioSource::stateChanged, this, &QtBurstRecorder::onStateChanged);
    deviceId_ = device.id();
    return true;
}

bool QtBurstRecorder::start() {
    if (state_ == State::Recording)
        return false;
    if (state_ == State::Closing)
        closeDevice();
    if (!chooseDevice())
        return false;
    io_ = source_->start();
    if (io_ == nullptr || source_->error() != QAudio::NoError) {
        closeDevice();
        return false;
    }
    connect(io_, &QIODevice::readyRead, this, &QtBurstRecorder::readPieces);
    queued_.fill(true);
    current_ = 0;
    filledBytes_ = 0;
    state_ = State::Recording;
    return true;
}

void QtBurstRecorder::readPieces() {
    // A callback that runs an event loop must not see the next buffer early.
    if (delivering_ || io_ == nullptr)
        return;
    if (state_ == State::Closing) {
        drain();
        return;
    }
    while (state_ == State::Recording) {
        auto* bytes = reinterpret_cast<char*>(buffers_[current_].data());
        const qint64 got = io_->read(bytes + filledBytes_, kBufferBytes - filledBytes_);
        if (got <= 0)
            return;
        filledBytes_ += static_cast<int>(got);
        if (filledBytes_ == kBufferBytes)
            deliver();
    }
    drain();
}

// Qt keeps the unread rest of a piece across stop() and hands it out first
// after the next start(): stale sound at the head of the next burst.
void QtBurstRecorder::drain() {
    if (state_ != State::Closing || io_ == nullptr)
        return;
    while (io_->read(scratch_.data(), static_cast<qint64>(scratch_.size())) > 0) {
    }
}

void QtBurstRecorder::deliver() {
    int size = kBufferBytes;
    delivering_ = true;
    const bool again = onBufferFilled_ && onBufferFilled_(buffers_[current_].data(), size);
    delivering_ = false;
    filledBytes_ = 0;
    queued_[current_] = again;
    if (std::none_of(queued_.begin(), queued_.end(), [](bool q) { return q; })) {
        // Stopping here would pull the device out from under its own signal.
        state_ = State::Closing;
        finishTimer_.start();
        return;
    }
    do
        current_ = (current_ + 1) % kNumBuffers;
    while (!queued_[current_]);
}

void QtBurstRecorder::finishBurst() {
    if (state_ == State::Closing)
        closeDevice();
}

void QtBurstRecorder::closeDevice() {
    if (state_ == State::Closing)
        drain();
    if (io_ != nullptr)
        disconnect(io_, nullptr, this, nullptr);
    io_ = nullptr;
    if (source_ != nullptr)
        source_->stop();
    state_ = State::Idle;
}

void QtBurstRecorder::onStateChanged(QAudio::State state) {
    // A server that goes away stops the device with an error; the next start
    // tries again. Closing here would pull the device out from under its own
    // signal: leave that to the timer.
    if (state == QAudio::StoppedState && state_ == State::Recording &&
        source_->error() != QAudio::NoError) {
        state_ = State::Closing;
        finishTimer_.start();
    }
}
