#pragma once

#include "PulseStreamDevice.h"
#include "RingPlayer.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>

struct pa_stream;

// Plays the ring on the sound server's default output through a libpulse
// stream on the GUI thread's event loop. Three filled blocks wait in the
// server, whatever their size, and the fourth waits here; when the server
// has played a block, the next one goes to the server and the played one
// is filled again on the GUI thread. A change is therefore heard three to
// four blocks later: 1.5 to 2 s for blocks of 0.5 s, 0.34 to 0.45 s for
// swept blocks of 10,000 bytes.
//
// The stream names no device, so the server moves it to a new default
// output. When the server goes away the ring stays open; once the server is
// back the whole ring is filled again and plays.
class PulseRingPlayer final : public PulseStreamDevice, public RingPlayer {
    Q_OBJECT
public:
    explicit PulseRingPlayer(QObject* parent = nullptr);
    ~PulseRingPlayer() override;

    bool start() override;
    bool running() const { return open_; }
    // The room the server keeps for the stream, in bytes: what it granted,
    // or what was asked until it has answered. For the tests.
    int sinkBufferBytes() const;

private:
    static constexpr int kSamples = kBufferBytes / 2;
    // Blocks the server holds; the last block of the ring waits here.
    static constexpr int kInServer = kNumBuffers - 1;

    bool fill(int index);
    bool fillRing();
    void openStream() override;
    void dropStream();
    void service() override;
    void playedBlocks();
    void writeBlocks();
    void close();
    void onReady(bool again) override;
    void onLost() override;

    pa_stream* stream_ = nullptr;
    std::array<std::array<std::int16_t, kSamples>, kNumBuffers> ring_{};
    std::array<int, kNumBuffers> sizes_{};
    // The live blocks in the order they play; the first `sent_` are in the
    // server, and `partial_` bytes of the next one.
    std::array<int, kNumBuffers> order_{};
    int count_ = 0;
    int sent_ = 0;
    int partial_ = 0;
    std::int64_t written_ = 0;    // bytes written to the stream
    std::int64_t firstStart_ = 0; // where in the stream the first block begins
    std::int64_t serverBytes_ = 0;
    bool open_ = false;
    bool filling_ = false;
    bool refill_ = false; // the ring is filled afresh once the stream is ready
};
