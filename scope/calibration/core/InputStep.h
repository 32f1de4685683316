#pragma once

#include "CardCalibration.h"
#include "InputChannel.h"

#include <array>
#include <cstdint>
#include <span>

namespace duoscope {

// What the last block said against a measurement.
enum class InputProblem {
    None,
    NoSignal,     // the tone does not reach the channel
    OtherChannel, // it reaches the other channel instead
    NotTheTone,   // the channel carries more than the tone: noise, hum, another source
    Clipped,      // the input clips even at the lowest level
    Unsteady,     // the blocks do not agree
};

// One input's step of the procedure, fed every block the input delivers
// while generator 1 plays the tone at amplitude(). The blocks after a start
// or a change of level are dropped: the change takes that long to be
// recorded. While the channel clips the level is halved. The tone is taken
// by a lock-in at its frequency, so that an offset and what is not the tone
// fall out; the step is done once kSteadyBlocks clean blocks in a row agree
// (a block that carries more than the tone is left out).
class InputStep {
public:
    static constexpr int kSettleBlocks = 5; // 0.9 s of input
    static constexpr int kSteadyBlocks = 4;
    static constexpr double kSteadyRatio = 1.002;
    static constexpr int kClipCounts = 32000;
    static constexpr double kLeastRmsCounts = 100; // 50 dB below full scale
    // The channel's whole RMS over the tone's: more is not the tone alone.
    static constexpr double kMostRatioToTone = 1.01;
    static constexpr std::int32_t kLeastAmplitude = kCalibrationAmplitude / 16;

    explicit InputStep(InputChannel channel) : channel_(channel) {}

    // From the calibration level again.
    void restart();
    // Takes a block (interleaved frames); true once the step is done.
    bool feed(std::span<const std::int16_t> interleaved);

    InputChannel channel() const { return channel_; }
    bool done() const { return done_; }
    bool settling() const { return settle_ > 0; }
    InputProblem problem() const { return problem_; }
    // What generator 1 is to play now, in counts.
    std::int32_t amplitude() const { return amplitude_; }
    // The tone's RMS at the input in counts: the steady blocks' mean once
    // done, else the last block's (0 before any).
    double rmsCounts() const { return rms_; }
    // Once done: the channel's volts per count for an output of
    // `outputVoltsPerCount`.
    double voltsPerCount(double outputVoltsPerCount) const;

private:
    void lower();

    InputChannel channel_;
    std::int32_t amplitude_ = kCalibrationAmplitude;
    int settle_ = kSettleBlocks;
    std::array<double, kSteadyBlocks> readings_{};
    int count_ = 0; // readings in a row
    double rms_ = 0;
    bool done_ = false;
    InputProblem problem_ = InputProblem::None;
};

} // namespace duoscope
