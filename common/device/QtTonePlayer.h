#pragma once

#include "LoopingSampleDevice.h"
#include "TonePlayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QObject>

#include <array>
#include <cstddef>
#include <cstdint>

class QAudioSink;

// Loops a small wave file on the default output. The file is read once per
// start into a fixed buffer and its samples are pulled from there by a
// QAudioSink, at the file's own rate and format.
class QtTonePlayer final : public QObject, public TonePlayer {
    Q_OBJECT
public:
    static constexpr std::size_t kMaxFileBytes = 8192;

    explicit QtTonePlayer(QObject* parent = nullptr);
    ~QtTonePlayer() override;

    // A start while playing replaces what plays.
    bool playLooped(const char* path) override;
    bool stop() override;

private:
    bool loadSamples(const char* path, QAudioFormat& format);
    void dropSink();

    std::array<std::uint8_t, kMaxFileBytes> file_{};
    std::array<std::int16_t, LoopingSampleDevice::kCapacity> decoded_{};
    LoopingSampleDevice source_;
    QAudioSink* sink_ = nullptr; // a child; rebuilt only when device or format change
    QAudioDevice device_;
    QAudioFormat format_;
};
