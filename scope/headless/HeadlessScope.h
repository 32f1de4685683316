#pragma once

#include "InputListener.h"
#include "OutputSource.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <optional>
#include <vector>

class BurstRecorder;
class RingPlayer;

namespace duoscope {

// The instrument's devices without a window, for the command line's
// measurements: the input's buffers go to the listeners, and while any of
// them asks, a new burst follows the last at once; the output plays the
// source that holds it, or silence.
class HeadlessScope final : public QObject {
    Q_OBJECT
public:
    HeadlessScope(BurstRecorder& recorder, RingPlayer& player, QObject* parent = nullptr);
    ~HeadlessScope() override;

    void addInputListener(InputListener& listener);
    void removeInputListener(InputListener& listener);
    // Bursts one after the other while on (a measurement under way).
    void recordContinuously(bool on);

    // One source at a time; false while another holds the output.
    bool takeOutput(OutputSource& source);
    void giveBackOutput(OutputSource& source);
    bool startOutput();

    // While a buffer is delivered: how many frames before now its first
    // frame was recorded (BurstRecorder::deliveredAgeFrames).
    std::optional<std::int64_t> inputAgeFrames() const;

private:
    void startBurst();

    BurstRecorder& recorder_;
    RingPlayer& player_;
    std::vector<InputListener*> listeners_;
    bool dispatching_ = false;
    OutputSource* owner_ = nullptr;
    QTimer bursts_;
};

} // namespace duoscope
