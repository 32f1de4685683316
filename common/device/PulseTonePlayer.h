#pragma once

#include "LoopingSampleDevice.h"
#include "PulseStreamDevice.h"
#include "TonePlayer.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

struct pa_stream;

// Loops a small wave file on the sound server's default output. The file is
// read once per start into a fixed buffer; one libpulse stream, on the GUI
// thread's event loop, takes the loop at the file's own rate, and a start
// or a stop drops what waits in the server so that it is heard at once.
//
// The stream names no device, so the server moves it to a new default
// output. A tone that sounds when the server goes away sounds again once
// the server is back.
class PulseTonePlayer final : public PulseStreamDevice, public TonePlayer {
    Q_OBJECT
public:
    static constexpr std::size_t kMaxFileBytes = 8192;

    explicit PulseTonePlayer(QObject* parent = nullptr);
    ~PulseTonePlayer() override;

    // A start while playing replaces what plays. False when the file cannot
    // be played or no sound server can be reached.
    bool playLooped(const char* path) override;
    // Nothing sounds afterwards; true, as there is nothing that can fail.
    bool stop() override;

private:
    bool loadSamples(const char* path);
    void openStream() override;
    void dropStream();
    void service() override;
    void writeLoop(std::size_t bytes);
    void onReady(bool again) override;
    void onLost() override;

    pa_stream* stream_ = nullptr;
    std::array<std::uint8_t, kMaxFileBytes> file_{};
    std::array<std::int16_t, LoopingSampleDevice::kCapacity> decoded_{};
    LoopingSampleDevice source_;
    std::uint32_t rate_ = 0;
    std::uint8_t channels_ = 0;
    std::uint32_t streamRate_ = 0;
    std::uint8_t streamChannels_ = 0;
    bool playing_ = false;
};
