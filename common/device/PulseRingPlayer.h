#pragma once

#include "OtherPlayers.h"
#include "PulseStreamDevice.h"
#include "RingPlayer.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <cstdint>

struct pa_stream;

// Plays the ring on the sound server's default output through a libpulse
// stream on the GUI thread's event loop. The server holds the rest of the
// block that plays and, from the moment no more than the lead is left of it,
// the next block, computed then and written whole. A change is therefore
// heard within 0.6 s for blocks of 0.5 s, within 0.21 s for swept blocks of
// 10,000 bytes.
//
// The stream names no device, so the server moves it to a new default
// output. When the server goes away the output stays open; once the server
// is back it starts again from a block filled afresh. It knows which other
// program of ours plays on the same output (OtherPlayers).
class PulseRingPlayer final : public PulseStreamDevice, public RingPlayer {
    Q_OBJECT
public:
    explicit PulseRingPlayer(QObject* parent = nullptr);
    ~PulseRingPlayer() override;

    bool start() override;
    std::int64_t queuedFrames() const override;
    std::optional<std::string> otherPlayer() const override { return others_.playing(); }
    bool knowsOtherPlayers() const override { return others_.known(); }
    bool running() const { return open_; }
    // The room the server keeps for the stream, in bytes: what it granted,
    // or what was asked until it has answered. For the tests.
    int sinkBufferBytes() const;

private:
    static constexpr int kSamples = kBufferBytes / 2;

    bool fill();
    void openStream() override;
    void dropStream();
    void service() override;
    std::int64_t queued() const;
    void writeBlock();
    void close();
    void onReady(bool again) override;
    void onLost() override;
    void onDeviceNamed(const std::string& name) override { NameDevice(name); }

    pa_stream* stream_ = nullptr;
    // The block filled last; while `pending_`, its bytes from `partial_` on
    // still wait for room in the server.
    std::array<std::int16_t, kSamples> block_{};
    int size_ = 0;
    int partial_ = 0;
    bool pending_ = false;
    std::int64_t serverBytes_ = 0;
    bool open_ = false;
    bool filling_ = false;
    bool refill_ = false;    // a block is filled afresh once the stream is ready
    bool lastBlock_ = false; // a fill was refused: the output ends after this block
    bool ending_ = false;    // and the time it takes to play out runs
    // Wakes the service when the lead is reached, should the server not ask.
    QTimer due_;
    OtherPlayers others_;
};
