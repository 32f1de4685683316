#pragma once

#include "PulseServerInfo.h"
#include "RingPlayer.h"

#include <QAudio>
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <array>
#include <cstdint>

class QAudioSink;
class QIODevice;

// Plays the ring on the sound server's default sink with a QAudioSink in
// push mode. Three blocks wait in the sink's buffer and the fourth is held
// here, written piece by piece as the sink takes it on a short timer; the
// fill for the next block runs on the GUI thread once that one is gone.
// A change is therefore heard 1.5 to 2 s later, as with four queued buffers.
class QtRingPlayer final : public QObject, public RingPlayer {
    Q_OBJECT
public:
    explicit QtRingPlayer(QObject* parent = nullptr);
    ~QtRingPlayer() override;

    bool start() override;
    bool running() const { return open_; }
    // What the sink was granted, in bytes; for the tests.
    int sinkBufferBytes() const;

private:
    static constexpr int kSamples = kBufferBytes / 2;

    bool chooseDevice();
    bool openSink(qint64 bytes);
    bool fill(int index);
    void pump();
    bool writeHead();
    void close();
    void closeIfFailed();
    void onStateChanged(QAudio::State state);

    std::array<std::array<std::int16_t, kSamples>, kNumBuffers> ring_{};
    std::array<int, kNumBuffers> sizes_{};
    std::array<bool, kNumBuffers> queued_{};
    // Filled blocks not yet wholly in the sink, in ring order.
    std::array<int, kNumBuffers> toWrite_{};
    int toWriteHead_ = 0;
    int toWriteCount_ = 0;
    int written_ = 0; // bytes of the first block to write already in the sink
    int nextFill_ = 0;
    bool open_ = false;
    bool filling_ = false;
    bool draining_ = false;
    QElapsedTimer drainClock_;
    QTimer timer_;
    QAudioSink* sink_ = nullptr; // a child
    QPointer<QIODevice> io_;     // the sink deletes it when the server goes away
    QByteArray deviceId_;
    PulseServerInfo server_;
};
