/*
 * Connects the window to the recorder and the player. A captured block goes through
 * AudioIn1BufferFilled and then to the registered listeners, and recording goes on if either side
 * asks for it. Output blocks come from the generators unless a room holds the output through
 * TakeOutput, which saves the generators' settings for GiveBackOutput to restore.
 * DisconnectDevices clears the callbacks, which hold a pointer to this window.
 */
#include "TForm1.h"

#include "BurstRecorder.h"
#include "Capture.h"
#include "LoopbackAudio.h"
#include "RingPlayer.h"

#include <algorithm>

namespace duoscope {

void TForm1::ConnectDevices() {
    listeners_.reserve(8);
    AddInputListener(*responseRun_);
    AddInputListener(*ringdownRun_);
    recorder_.setOnBufferFilled([this](const std::int16_t* samples, int& size) {
        bool again = AudioIn1BufferFilled(*state_, samples, size);
        lastBlockBytes_ = size;
        // By index: a listener may add another, or take itself off, in its call.
        dispatching_ = true;
        for (std::size_t i = 0; i < listeners_.size(); ++i) {
            if (InputListener* listener = listeners_[i]) {
                listener->bufferFilled(samples, size);
                // keepRecording() stands first so that a listener is asked even when `again` is
                // already true; one yes is enough.
                again = listener->keepRecording() || again;
            }
        }
        dispatching_ = false;
        std::erase(listeners_, nullptr);
        return again;
    });
    player_.setOnFillBuffer(
        [this](std::int16_t* buffer, int& size) { return FillOutput(buffer, size, nullptr); });
}

bool TForm1::FillOutput(std::int16_t* buffer, int& size, const GeneratorParts* parts) {
    if (outputOwner_ == nullptr)
        return AudioOut1FillBuffer(*state_, buffer, size, *this, parts);
    outputOwner_->fillOutput(buffer, size, player_.queuedFrames());
    // The room plays in generator 1's stead.
    if (parts != nullptr) {
        // The size is in bytes and a sample takes two, so 4096 bytes copy 2048 samples; a negative
        // size copies none.
        const int count = std::max(size, 0) / 2;
        std::copy(buffer, buffer + count, parts->first);
        std::fill(parts->second, parts->second + count, std::int16_t{0});
    }
    return true;
}

void TForm1::DisconnectDevices() {
    // The devices outlive the window; nothing may call back into it.
    recorder_.setOnBufferFilled({});
    player_.setOnFillBuffer({});
    recorder_.setOnDeviceNamed({});
    player_.setOnDeviceNamed({});
    if (cable_ != nullptr)
        cable_->setOnFillParts({});
}

void TForm1::AddInputListener(InputListener& listener) {
    // Adding a listener twice has no effect. One added during dispatch still gets the current
    // block, as the loop rereads the list's size.
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void TForm1::RemoveInputListener(InputListener& listener) {
    const auto at = std::find(listeners_.begin(), listeners_.end(), &listener);
    if (at == listeners_.end())
        return;
    // Erasing during dispatch would shift later listeners down a slot, and the loop could skip
    // one. A null keeps the places until the handler sweeps it out after the loop.
    if (dispatching_)
        *at = nullptr;
    else
        listeners_.erase(at);
}

void TForm1::StartBurst() {
    bool started = recorder_.start();
    // A failed start gets one more try; after a second failure no listener is told of a burst.
    if (!started)
        started = recorder_.start();
    if (!started)
        return;
    for (std::size_t i = 0; i < listeners_.size(); ++i)
        if (InputListener* listener = listeners_[i])
            listener->burstStarted();
}

bool TForm1::TakeOutput(OutputSource& source) {
    // The present holder asking again gets true, and the settings saved at its first call stay
    // untouched.
    if (outputOwner_ != nullptr)
        return outputOwner_ == &source;
    ScopeState& s = *state_;
    beforeTakeover_ = {s.Gen1Freq, s.Gen1Amplitude, s.Gen2Freq, s.Gen2Amplitude, s.SweptOutput};
    // Two programs cannot drive generator 1 at once.
    if (s.StepRunActive == 1)
        StopStepRun();
    // Ownership is set before start(), so that blocks requested from then on come from the source.
    outputOwner_ = &source;
    player_.start();
    return true;
}

void TForm1::GiveBackOutput(OutputSource& source) {
    if (outputOwner_ != &source)
        return;
    ScopeState& s = *state_;
    s.Gen1Freq = beforeTakeover_.gen1Freq;
    s.Gen1Amplitude = beforeTakeover_.gen1Amplitude;
    s.Gen2Freq = beforeTakeover_.gen2Freq;
    s.Gen2Amplitude = beforeTakeover_.gen2Amplitude;
    s.SweptOutput = beforeTakeover_.sweptOutput;
    // The settings are back before the generators take over again, so their first block already
    // uses them.
    outputOwner_ = nullptr;
    player_.start();
}

std::optional<std::int64_t> TForm1::inputAgeFrames() const {
    return recorder_.deliveredAgeFrames();
}

} // namespace duoscope
