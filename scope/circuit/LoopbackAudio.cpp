#include "LoopbackAudio.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

constexpr int kTickMs = 10;
// After a long stall (a suspended laptop) the lost time is skipped, not
// replayed in one go.
constexpr std::int64_t kMaxCatchUp = RingPlayer::kSampleRate;

LoopbackAudio::Clock SteadyClock() {
    QElapsedTimer timer;
    timer.start();
    return [timer] { return timer.nsecsElapsed(); };
}

} // namespace

LoopbackAudio::LoopbackAudio(QObject* parent) : LoopbackAudio(SteadyClock(), parent) {}

LoopbackAudio::LoopbackAudio(Clock clock, QObject* parent)
    : QObject(parent), clock_(std::move(clock)) {
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &LoopbackAudio::advance);
}

std::int64_t LoopbackAudio::nowFrame() const {
    return clock_() / 1000 * RingPlayer::kSampleRate / 1000000;
}

void LoopbackAudio::keepTimer() {
    const bool busy = playerOpen_ || recorderOpen_;
    if (busy && !timer_.isActive()) {
        // Time that passed with nothing open is not played.
        frame_ = nowFrame();
        timer_.start();
    } else if (!busy && timer_.isActive() && !advancing_) {
        timer_.stop();
    }
}

void LoopbackAudio::setCircuit(const Circuit& circuit) {
    bench_.setCircuit(circuit);
    emit benchChanged();
}

void LoopbackAudio::setWiring(Wiring wiring) {
    bench_.setWiring(wiring);
    emit benchChanged();
}

void LoopbackAudio::setDelay(int frames) {
    bench_.setDelay(frames);
    emit benchChanged();
}

void LoopbackAudio::setNoise(double rightCounts, double leftCounts) {
    bench_.setNoise(rightCounts, leftCounts);
    emit benchChanged();
}

bool LoopbackAudio::startPlayer() {
    if (playerOpen_ || filling_)
        return false;
    playing_ = {};
    playPos_ = 0;
    if (!fill(0))
        return false;
    playing_.push(0);
    lastBlock_ = false;
    playerOpen_ = true;
    playFrom_ = nowFrame();
    keepTimer();
    return true;
}

std::int64_t LoopbackAudio::queuedFrames() const {
    if (!playerOpen_)
        return 0;
    // The rest of the block that plays and the blocks behind it.
    std::int64_t frames = -playPos_;
    for (int i = 0; i < playing_.count; ++i)
        frames += playSizes_[playing_.at[(playing_.head + i) % RingPlayer::kNumBuffers]];
    // While the tick catches up, the frames it has still to play are due
    // already: the queue is heard that much sooner than from now.
    if (advancing_)
        frames -= nowFrame() - (frame_ + 1);
    return frames;
}

bool LoopbackAudio::fill(int index) {
    int size = RingPlayer::kBufferBytes;
    filling_ = true;
    Block& block = ring_[index];
    Block& first = firstParts_[index];
    Block& second = secondParts_[index];
    const bool ok = fillParts_ ? fillParts_(block.data(), first.data(), second.data(), size)
                               : player_.fill(block.data(), size);
    filling_ = false;
    playSizes_[index] = std::clamp(size, 0, RingPlayer::kBufferBytes) / 2;
    if (!fillParts_) {
        std::copy_n(block.begin(), playSizes_[index], first.begin());
        std::fill_n(second.begin(), playSizes_[index], std::int16_t{0});
    }
    // A block without a sample would refill at once, forever.
    return ok && playSizes_[index] > 0;
}

bool LoopbackAudio::startRecorder() {
    if (recorderOpen_)
        return false;
    recording_ = {};
    for (int i = 0; i < BurstRecorder::kNumBuffers; ++i)
        recording_.push(i);
    recordPos_ = 0;
    recorderOpen_ = true;
    recordFrom_ = nowFrame();
    keepTimer();
    return true;
}

void LoopbackAudio::advance() {
    // A fill or delivery that runs an event loop must not be entered again.
    if (advancing_)
        return;
    advancing_ = true;
    const std::int64_t now = nowFrame();
    if (frame_ < now - kMaxCatchUp) {
        frame_ = now - kMaxCatchUp;
        // What a burst records after the gap does not follow on from what
        // it had: the burst ends there, as a lost input's does.
        recorderOpen_ = false;
    }
    for (; frame_ < now && (playerOpen_ || recorderOpen_); ++frame_) {
        // The circuit runs on while no burst records, as a real one would.
        const Played played = playerOpen_ && frame_ >= playFrom_ ? playFrame() : Played{};
        const InputFrame in = bench_.Process(played.output, played.first, played.second);
        if (recorderOpen_ && frame_ >= recordFrom_)
            recordFrame(in);
    }
    advancing_ = false;
    keepTimer();
}

LoopbackAudio::Played LoopbackAudio::playFrame() {
    const int index = playing_.front();
    const Played sample{ring_[index][playPos_], firstParts_[index][playPos_],
                        secondParts_[index][playPos_]};
    ++playPos_;
    // The next block is computed once no more than the lead is left to play.
    if (playing_.count == 1 && !lastBlock_ && playSizes_[index] - playPos_ <= kLeadSamples) {
        const int next = (index + 1) % RingPlayer::kNumBuffers;
        if (fill(next))
            playing_.push(next);
        else
            lastBlock_ = true;
    }
    if (playPos_ == playSizes_[index]) {
        playing_.pop();
        playPos_ = 0;
        if (playing_.count == 0)
            playerOpen_ = false;
    }
    return sample;
}

void LoopbackAudio::recordFrame(InputFrame frame) {
    const int index = recording_.front();
    bursts_[index][recordPos_] = frame.first;
    bursts_[index][recordPos_ + 1] = frame.second;
    recordPos_ += 2;
    if (recordPos_ < kRecordSamples)
        return;
    recording_.pop();
    recordPos_ = 0;
    int size = BurstRecorder::kBufferBytes;
    // The buffer's last frame is the one this tick plays now.
    deliveredAge_ = nowFrame() - (frame_ - (kRecordSamples / 2 - 1));
    const bool again = recorder_.deliver(bursts_[index].data(), size);
    deliveredAge_.reset();
    if (again)
        recording_.push(index);
    if (recording_.count == 0)
        recorderOpen_ = false;
}
