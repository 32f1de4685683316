#pragma once

#include "CircuitModel.h"
#include "GaussianNoise.h"
#include "Rounding.h"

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
// it, both with their noise; each rounded to a sample and clipped as a
// converter clips. A circuit's output is rounded with a converter's dither
// (triangular, ±1 count), so that a faint output's rounding is noise that
// a measurement averages away, not a distortion of its sine. With a
// circuit, R is delayed as much as the circuit's output, so that the two
// stay in step; the wire delays nothing.
class LoopbackBench {
public:
    // The circuit starts at rest.
    void setCircuit(const Circuit& circuit) { model_ = CircuitModel(circuit); }
    const CircuitModel& model() const { return model_; }

    // RMS of the noise on each input, in sample counts; 0 for none.
    void setNoise(double rightCounts, double leftCounts) {
        rightNoise_ = rightCounts;
        leftNoise_ = leftCounts;
    }
    double rightNoise() const { return rightNoise_; }
    double leftNoise() const { return leftNoise_; }

    InputFrame Process(std::int16_t generator) {
        double left = model_.Process(generator);
        double right = model_.DelayedInput();
        if (model_.circuit().kind != CircuitKind::Wire)
            left += Dither();
        if (rightNoise_ > 0.0 || leftNoise_ > 0.0) {
            const auto [a, b] = noise_.NextPair();
            right += a * rightNoise_;
            left += b * leftNoise_;
        }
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

    CircuitModel model_;
    GaussianNoise noise_;
    double rightNoise_ = 0.0;
    double leftNoise_ = 0.0;
    std::uint64_t dither_ = 0xd17e;
};
