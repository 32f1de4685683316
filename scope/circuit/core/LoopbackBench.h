#pragma once

#include "BenchSettings.h"
#include "CircuitModel.h"
#include "GaussianNoise.h"
#include "Rounding.h"

#include <algorithm>
#include <array>
#include <cstdint>

// One recorded frame: the first sample is the right input (R), the second
// the left input (L).
struct InputFrame {
    std::int16_t first;
    std::int16_t second;
    bool operator==(const InputFrame&) const = default;
};

// What the loopback does between the generator and the two inputs, one
// sample at a time: R gets the generator, L the circuit's output driven by
// it (or, wired apart, R generator 1 alone and L generator 2 alone), L then
// later than R by the delay, both with their noise; each rounded to a
// sample and clipped as a converter clips. A circuit's output is rounded
// with a converter's dither (triangular, ±1 count), so that a faint
// output's rounding is noise that a measurement averages away, not a
// distortion of its sine. With a circuit, R is delayed as much as the
// circuit's output, so that the two stay in step; the wire delays nothing.
class LoopbackBench {
public:
    static constexpr int kMaxDelayFrames = 882; // 20 ms

    // The circuit starts at rest.
    void setCircuit(const Circuit& circuit) { model_ = CircuitModel(circuit); }
    const CircuitModel& model() const { return model_; }

    void setWiring(Wiring wiring) { wiring_ = wiring; }
    Wiring wiring() const { return wiring_; }

    // L after R by `frames`, R after L for a negative count; clamped to
    // kMaxDelayFrames either way. What was on the way is dropped.
    void setDelay(int frames) {
        delay_ = std::clamp(frames, -kMaxDelayFrames, kMaxDelayFrames);
        late_.fill(0.0);
        lateHead_ = 0;
    }
    int delayFrames() const { return delay_; }

    // RMS of the noise on each input, in sample counts; 0 for none.
    void setNoise(double rightCounts, double leftCounts) {
        rightNoise_ = rightCounts;
        leftNoise_ = leftCounts;
    }
    double rightNoise() const { return rightNoise_; }
    double leftNoise() const { return leftNoise_; }

    InputFrame Process(std::int16_t generator) { return Process(generator, generator, 0); }

    // `output` as the output plays it, `first` and `second` each generator
    // alone (GeneratorParts).
    InputFrame Process(std::int16_t output, std::int16_t first, std::int16_t second) {
        double left = 0.0;
        double right = 0.0;
        if (wiring_ == Wiring::Generators) {
            right = first;
            left = second;
        } else {
            left = model_.Process(output);
            right = model_.DelayedInput();
        }
        if (delay_ > 0)
            left = Late(left, delay_);
        else if (delay_ < 0)
            right = Late(right, -delay_);
        if (rightNoise_ > 0.0 || leftNoise_ > 0.0) {
            const auto [a, b] = noise_.NextPair();
            right += a * rightNoise_;
            left += b * leftNoise_;
        }
        if (wiring_ == Wiring::Circuit && model_.circuit().kind != CircuitKind::Wire)
            left += Dither();
        return {ToSample(right), ToSample(left)};
    }

private:
    // Triangular on (-1, 1): the difference of two uniform values.
    double Dither() {
        const auto uniform = [this] {
            std::uint64_t z = (dither_ += 0x9e3779b97f4a7c15u);
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
            return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1.0p-53;
        };
        return uniform() - uniform();
    }

    static std::int16_t ToSample(double x) {
        return static_cast<std::int16_t>(std::clamp(RoundHalfEven(x), -32768, 32767));
    }

    // `x` in, what came in `frames` samples ago out.
    double Late(double x, int frames) {
        const double out =
            late_[static_cast<std::size_t>((lateHead_ + kLateSize - frames) % kLateSize)];
        late_[static_cast<std::size_t>(lateHead_)] = x;
        lateHead_ = (lateHead_ + 1) % kLateSize;
        return out;
    }

    static constexpr int kLateSize = kMaxDelayFrames + 1;

    CircuitModel model_;
    Wiring wiring_ = Wiring::Circuit;
    int delay_ = 0;
    std::array<double, kLateSize> late_{};
    int lateHead_ = 0;
    GaussianNoise noise_;
    double rightNoise_ = 0.0;
    double leftNoise_ = 0.0;
    std::uint64_t dither_ = 0xd17e;
};
