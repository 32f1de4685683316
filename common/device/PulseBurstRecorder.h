#pragma once

#include "BurstRecorder.h"
#include "PulseStreamDevice.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>

struct pa_stream;

// Records bursts from the sound server's default input. One libpulse record
// stream stays open on the GUI thread's event loop and each burst is cut
// from it: a start drops what has waited, the next sound fills the two
// buffers in turn, each full buffer goes to the callback, and once no
// buffer is left queued the sound is dropped again until the next start.
//
// The stream names no device, so the server moves it to a new default
// input. When the server goes away the burst ends; a start made before it is
// back waits for it.
class PulseBurstRecorder final : public PulseStreamDevice, public BurstRecorder {
    Q_OBJECT
public:
    explicit PulseBurstRecorder(QObject* parent = nullptr);
    ~PulseBurstRecorder() override;

    bool start() override;
    std::optional<std::int64_t> deliveredAgeFrames() const override { return deliveredAge_; }
    bool running() const { return burst_; }

private:
    static constexpr int kSamples = kBufferBytes / 2;

    void openStream() override;
    void dropStream();
    void dropWaiting();
    void service() override;
    std::optional<std::int64_t> ageOfNextFrame() const;
    bool take(const std::uint8_t* bytes, std::size_t size);
    void deliver();
    void onReady(bool again) override;
    void onLost() override;
    void onDeviceNamed(const std::string& name) override { NameDevice(name); }

    pa_stream* stream_ = nullptr;
    std::array<std::array<std::int16_t, kSamples>, kNumBuffers> buffers_{};
    std::array<bool, kNumBuffers> queued_{};
    int current_ = 0;
    int filledBytes_ = 0;
    bool burst_ = false;
    bool delivering_ = false;
    std::optional<std::int64_t> pieceAge_;     // of the first frame of the piece being taken
    std::optional<std::int64_t> deliveredAge_; // while the callback runs
};
