/*
 * Connects a recorder and a player to the code that measures: recorded buffers go to the
 * listeners, and fill requests go to the source that holds the output or are met with silence.
 * Both devices are held by reference and must outlive this object, whose destructor takes its
 * callbacks out of them again. While continuous recording is on, a 5 ms timer keeps trying to
 * start the next burst.
 */
#include "HeadlessScope.h"

#include "BurstRecorder.h"
#include "RingPlayer.h"

#include <algorithm>

namespace duoscope {

namespace {

// The room in an output block of silence: as short as a run's tone blocks,
// so that a source that takes the output is heard soon.
constexpr int kSilenceBytes = 2 * 4410;

} // namespace

HeadlessScope::HeadlessScope(BurstRecorder& recorder, RingPlayer& player, QObject* parent)
    : QObject(parent), recorder_(recorder), player_(player) {
    listeners_.reserve(4);
    recorder_.setOnBufferFilled([this](const std::int16_t* samples, int& size) {
        bool again = false;
        dispatching_ = true;
        // Goes by index because a listener may add another during its call, which can move the
        // vector's storage. One removed meanwhile becomes null and is dropped after the loop, so
        // no position shifts under it.
        for (std::size_t i = 0; i < listeners_.size(); ++i) {
            if (InputListener* listener = listeners_[i]) {
                listener->bufferFilled(samples, size);
                // keepRecording stands on the left of ||, so every listener is asked even when an
                // earlier one has said yes.
                again = listener->keepRecording() || again;
            }
        }
        dispatching_ = false;
        std::erase(listeners_, nullptr);
        return again;
    });
    player_.setOnFillBuffer([this](std::int16_t* buffer, int& size) {
        if (owner_ != nullptr) {
            owner_->fillOutput(buffer, size, player_.queuedFrames());
        } else {
            // The size is in bytes and is kept even for whole 16-bit samples: 501 becomes 500, and
            // 10000 becomes 8820.
            size = std::min(size, kSilenceBytes) & ~1;
            std::fill(buffer, buffer + size / 2, std::int16_t{0});
        }
        return true;
    });
    bursts_.setInterval(5);
    connect(&bursts_, &QTimer::timeout, this, &HeadlessScope::startBurst);
}

HeadlessScope::~HeadlessScope() {
    recorder_.setOnBufferFilled({});
    player_.setOnFillBuffer({});
}

void HeadlessScope::addInputListener(InputListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void HeadlessScope::removeInputListener(InputListener& listener) {
    const auto at = std::find(listeners_.begin(), listeners_.end(), &listener);
    if (at == listeners_.end())
        return;
    if (dispatching_)
        *at = nullptr;
    else
        listeners_.erase(at);
}

void HeadlessScope::recordContinuously(bool on) {
    if (on) {
        bursts_.start();
        startBurst();
    } else {
        bursts_.stop();
    }
}

bool HeadlessScope::takeOutput(OutputSource& source) {
    if (owner_ != nullptr && owner_ != &source)
        return false;
    owner_ = &source;
    return true;
}

void HeadlessScope::giveBackOutput(OutputSource& source) {
    if (owner_ == &source)
        owner_ = nullptr;
}

bool HeadlessScope::startOutput() {
    return player_.start();
}

std::optional<std::int64_t> HeadlessScope::inputAgeFrames() const {
    return recorder_.deliveredAgeFrames();
}

void HeadlessScope::startBurst() {
    // If the start fails, no listener is told; while the timer runs, the next tick tries again.
    if (!recorder_.start())
        return;
    for (std::size_t i = 0; i < listeners_.size(); ++i)
        if (InputListener* listener = listeners_[i])
            listener->burstStarted();
}

} // namespace duoscope
