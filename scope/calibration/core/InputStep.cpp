/*
 * Turns blocks of recorded input into one channel's volts per count. Each block given to feed()
 * passes the settling countdown, then the tests for clipping, for the tone's presence and for its
 * purity, and only then joins the run of readings whose agreement ends the step. Halving the level
 * starts both the settling and the run again. voltsPerCount() combines the final level with the
 * mean RMS, so it needs feed() to have returned true first.
 */
#include "InputStep.h"

#include "LockIn.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace duoscope {

namespace {

constexpr double kSampleRate = 44100;

// The channel's first sample in a frame.
std::size_t Offset(InputChannel channel) {
    return channel == InputChannel::Right ? 0 : 1;
}

struct Reading {
    double toneRms = 0; // counts
    double otherToneRms = 0;
    double wholeRms = 0; // the offset taken away
    int peak = 0;
};

Reading Read(std::span<const std::int16_t> interleaved, InputChannel channel) {
    const StereoPhasors tone = LockIn(interleaved, kCalibrationHz, kSampleRate);
    const bool right = channel == InputChannel::Right;
    Reading r;
    r.toneRms = std::abs(right ? tone.right : tone.left) / std::sqrt(2.0);
    r.otherToneRms = std::abs(right ? tone.left : tone.right) / std::sqrt(2.0);
    const std::size_t at = Offset(channel);
    const auto frames = static_cast<std::size_t>(tone.frames);
    double sum = 0, squares = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double x = interleaved[2 * i + at];
        sum += x;
        squares += x * x;
    }
    if (frames > 0) {
        const double mean = sum / static_cast<double>(frames);
        // Rounding can put the variance of a constant block a hair below zero; the clamp keeps the
        // square root from giving NaN.
        r.wholeRms = std::sqrt(std::max(0.0, squares / static_cast<double>(frames) - mean * mean));
    }
    for (std::size_t i = at; i < interleaved.size(); i += 2)
        r.peak = std::max(r.peak, std::abs(static_cast<int>(interleaved[i])));
    return r;
}

} // namespace

void InputStep::restart() {
    amplitude_ = kCalibrationAmplitude;
    settle_ = kSettleBlocks;
    count_ = 0;
    rms_ = 0;
    done_ = false;
    problem_ = InputProblem::None;
}

void InputStep::lower() {
    // Goes 16384, 8192, 4096, 2048, 1024 and no lower, as feed() first compares the half with
    // kLeastAmplitude.
    amplitude_ /= 2;
    settle_ = kSettleBlocks;
    count_ = 0;
}

bool InputStep::feed(std::span<const std::int16_t> interleaved) {
    if (done_)
        return true;
    if (settle_ > 0) {
        --settle_;
        return false;
    }
    const Reading r = Read(interleaved, channel_);
    rms_ = r.toneRms;
    // Tested before the RMS is used, since a clipped sine reads too low.
    if (r.peak >= kClipCounts) {
        count_ = 0;
        if (amplitude_ / 2 >= kLeastAmplitude) {
            lower();
            problem_ = InputProblem::None;
        } else {
            problem_ = InputProblem::Clipped;
        }
        return false;
    }
    if (r.toneRms < kLeastRmsCounts) {
        count_ = 0;
        problem_ =
            r.otherToneRms >= kLeastRmsCounts ? InputProblem::OtherChannel : InputProblem::NoSignal;
        return false;
    }
    // Such a block is left out, not counted against the clean ones: a hole
    // in the recording (a busy sound server) makes one too.
    if (r.wholeRms > kMostRatioToTone * r.toneRms) {
        // The tone and the rest add in squares, so a ratio of 1.01 admits a rest of about 14 % of
        // the tone: √(1.01² − 1) ≈ 0.14.
        problem_ = InputProblem::NotTheTone;
        return false;
    }
    // The last readings in a row, the newest last.
    if (count_ == kSteadyBlocks)
        std::shift_left(readings_.begin(), readings_.end(), 1);
    else
        ++count_;
    // Appends until the run is full; after that the shift has freed the last slot, so an unsteady
    // run slides on by one block.
    readings_[static_cast<std::size_t>(count_ - 1)] = r.toneRms;
    if (count_ < kSteadyBlocks) {
        problem_ = InputProblem::None;
        return false;
    }
    const auto [least, most] = std::minmax_element(readings_.begin(), readings_.end());
    // With a least reading of 1000 counts, a greatest of 1002 passes and 1003 does not.
    if (*most > kSteadyRatio * *least) {
        problem_ = InputProblem::Unsteady;
        return false;
    }
    double sum = 0;
    for (double v : readings_)
        sum += v;
    rms_ = sum / kSteadyBlocks;
    problem_ = InputProblem::None;
    done_ = true;
    return true;
}

double InputStep::voltsPerCount(double outputVoltsPerCount) const {
    return InputVoltsPerCount(OutputRmsVolts(outputVoltsPerCount, amplitude_), rms_);
}

} // namespace duoscope
