#pragma once

#include "BurstRecorder.h"
#include "PulseServerInfo.h"

#include <QAudio>
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <array>
#include <cstdint>

class QAudioSource;
class QIODevice;

// Records bursts from the sound server's default source with a QAudioSource
// in push mode. Its pieces arrive on the GUI thread and are gathered into
// two fixed buffers; each full buffer goes to the callback there, and the
// device stops once no buffer is left queued.
class QtBurstRecorder final : public QObject, public BurstRecorder {
    Q_OBJECT
public:
    explicit QtBurstRecorder(QObject* parent = nullptr);
    ~QtBurstRecorder() override;

    bool start() override;
    bool running() const { return state_ == State::Recording; }

private:
    enum class State { Idle, Recording, Closing };
    static constexpr int kSamples = kBufferBytes / 2;

    bool chooseDevice();
    void readPieces();
    void deliver();
    void drain();
    void finishBurst();
    void closeDevice();
    void onStateChanged(QAudio::State state);

    std::array<std::array<std::int16_t, kSamples>, kNumBuffers> buffers_{};
    std::array<bool, kNumBuffers> queued_{};
    std::array<char, 8192> scratch_{};
    int current_ = 0;
    int filledBytes_ = 0;
    State state_ = State::Idle;
    bool delivering_ = false;
    QTimer finishTimer_;
    QAudioSource* source_ = nullptr; // a child
    QPointer<QIODevice> io_;         // the source deletes it when the server goes away
    QByteArray deviceId_;
    PulseServerInfo server_;
};
