#pragma once

#include "BandLimitedInput.h"
#include "Circuit.h"

#include <array>
#include <complex>

// A circuit as a discrete-time system at 44,100 samples per second, whose
// exact frequency response is known.
//
// Method: the circuit's state equations x' = Ax + Bu (capacitor voltage,
// inductor current) are integrated exactly from one sample to the next, for
// an input that runs between two samples as the band-limited signal through
// the 64 nearest samples (BandLimitedInput, 32 on each side). The matrix
// exponential of A, and the integrals of e^{A(T-τ)}B against each power of
// τ, come from one exponential of an augmented matrix.
//
// Why: a sound card's converters are band-limited, so a real circuit between
// output and input sees the smooth sine, and L/R is the textbook H(jω) up to
// the top of the band. Holding the input between samples cannot match that:
// a zero-order hold lags half a sample (41° at 10 kHz), a first-order hold
// (linear) loses 1.7 dB at 10 kHz, as does the bilinear transform by its
// frequency warping, and a polynomial through 16 samples still loses 6 dB
// at 20 kHz. With the band-limited input the model stays within 0.002 dB
// and 0.01° of the analog circuit from 10 Hz to 20 kHz, for every allowed
// value where the response is above -80 dB; it is exact at DC, and its
// poles are the circuit's own, so that a step decays as e^(-t/RC) at the
// samples.
//
// The price: the input is looked at 31 samples ahead, so the output comes
// 31 samples (0.7 ms) after its input; whoever compares the two delays the
// input as much (latency(), DelayedInput()).
class CircuitModel {
public:
    static constexpr double kSampleRate = 44100.0;
    // Samples on each side of the interval that the input between two
    // samples is made of.
    static constexpr int kHalfSpan = bandlimited::kHalfSpan;
    static constexpr int kSpan = bandlimited::kSpan;

    // A circuit that is not InRange() gives the wire: its values were to be
    // refused where they were typed.
    explicit CircuitModel(const Circuit& circuit = {});

    const Circuit& circuit() const { return circuit_; }

    // The exact response of this discrete system at `hz` (up to 22,050 Hz):
    // the output at sample n for the input e^{jωn}, taken at the same n.
    std::complex<double> Response(double hz) const;

    // Samples from an input to the output that belongs to it: 0 for the wire.
    int latency() const { return order_ == 0 ? 0 : kHalfSpan - 1; }

    // Takes the next input sample and returns the output for the input of
    // latency() samples ago. No allocation.
    double Process(double input) {
        if (order_ == 0) {
            last_ = input;
            return input;
        }
        history_[head_] = input;
        history_[head_ + kSpan] = input;
        head_ = head_ + 1 == kSpan ? 0 : head_ + 1;
        const double* u = &history_[head_]; // the last kSpan inputs, oldest first
        double s0 = state_[0] + f_[0][0] * state_[0] + f_[0][1] * state_[1];
        double s1 = state_[1] + f_[1][0] * state_[0] + f_[1][1] * state_[1];
        for (int i = 0; i < kSpan; ++i) {
            s0 += g_[i][0] * u[i];
            s1 += g_[i][1] * u[i];
        }
        state_[0] = s0;
        state_[1] = s1;
        return c_[0] * s0 + c_[1] * s1 + d_ * u[kHalfSpan];
    }

    // The input that the last output of Process belongs to.
    double DelayedInput() const { return order_ == 0 ? last_ : history_[head_ + kHalfSpan]; }

    // Back to rest: no charge, no current, no input before.
    void Reset();

private:
    Circuit circuit_;
    int order_ = 0; // states: 0 for the wire, 1 for RC, 2 for RLC
    // x[n] = x[n-1] + F x[n-1] + Σ g[i] u[n-kHalfSpan+i],  y[n] = c·x[n] + d u[n],
    // where F = e^{AT} - I: a slow circuit's e^{AT} lies so near I that I + F
    // would round its decay away.
    std::array<std::array<double, 2>, 2> f_{};
    std::array<std::array<double, 2>, kSpan> g_{};
    std::array<double, 2> c_{};
    double d_ = 1.0;

    std::array<double, 2> state_{};
    // Each input twice, so that the last kSpan lie side by side.
    std::array<double, 2 * kSpan> history_{};
    int head_ = 0;
    double last_ = 0.0;
};
