#include "TForm1.h"

#include "BurstRecorder.h"
#include "Capture.h"
#include "RingPlayer.h"

namespace duoscope {

void TForm1::ConnectDevices() {
    recorder_.setOnBufferFilled([this](const std::int16_t* samples, int& size) {
        const bool again = AudioIn1BufferFilled(*state_, samples, size);
        lastBlockBytes_ = size;
        responseRun_->bufferFilled(samples, size);
        if (calibrationWindow_ != nullptr)
            calibrationWindow_->blockDelivered(
                std::span(samples, static_cast<std::size_t>(std::max(size, 0) / 2)));
        // A response run records without a break.
        return again || responseRun_->keepRecording();
    });
    player_.setOnFillBuffer([this](std::int16_t* buffer, int& size) {
        if (runTone_) {
            responseRun_->fillTone(buffer, size, player_.queuedFrames());
            return true;
        }
        return AudioOut1FillBuffer(*state_, buffer, size, *this);
    });
}

void TForm1::DisconnectDevices() {
    // The devices outlive the window; nothing may call back into it.
    recorder_.setOnBufferFilled({});
    player_.setOnFillBuffer({});
    recorder_.setOnDeviceNamed({});
    player_.setOnDeviceNamed({});
}

void TForm1::StartBurst() {
    bool started = recorder_.start();
    if (!started)
        started = recorder_.start();
    if (started)
        responseRun_->burstStarted();
}

std::optional<std::int64_t> TForm1::inputAgeFrames() const {
    return recorder_.deliveredAgeFrames();
}

} // namespace duoscope
