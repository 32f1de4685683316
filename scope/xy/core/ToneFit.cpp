/*
 * Measures one channel's tone by fitting it with LockIn. RefineFrequency() corrects a rough
 * frequency from the drift of the fitted phase, each pass starting from the result of the one
 * before, and PhasorAt() gives amplitude and phase at a known frequency.
 */
#include "ToneFit.h"

#include "LockIn.h"

#include <cmath>
#include <numbers>

namespace duoscope {

namespace {

constexpr int kStretches[] = {4096, 8192};
constexpr int kMostStretches = 64;

std::complex<double> Pick(const StereoPhasors& p, InputChannel channel) {
    return channel == InputChannel::Right ? p.right : p.left;
}

// Brings an angle to within half a turn of 0: 270° becomes −90°.
double Wrap(double radians) {
    return radians - 2 * std::numbers::pi * std::round(radians / (2 * std::numbers::pi));
}

} // namespace

std::complex<double> PhasorAt(std::span<const std::int16_t> interleaved, InputChannel channel,
                              double hz, double sampleRate) {
    return Pick(LockIn(interleaved, hz, sampleRate), channel);
}

double RefineFrequency(std::span<const std::int16_t> interleaved, InputChannel channel,
                       double roughHz, double sampleRate) {
    const auto frames = static_cast<long long>(interleaved.size() / 2);
    double hz = roughHz;
    for (const int stretch : kStretches) {
        const long long count = std::min<long long>(frames / stretch, kMostStretches);
        // A slope needs two stretches. 32768 frames give 8 short ones, then 4 long ones.
        if (count < 2 || !(hz > 0.0))
            break;
        // The phases unwrapped along the stretches, less what `hz` moves them.
        const double moves = 2 * std::numbers::pi * hz * stretch / sampleRate;
        double sumI = 0.0, sumP = 0.0, sumII = 0.0, sumIP = 0.0;
        double phase = 0.0;
        double last = 0.0;
        for (long long i = 0; i < count; ++i) {
            const auto part = interleaved.subspan(static_cast<std::size_t>(2 * i * stretch),
                                                  static_cast<std::size_t>(2 * stretch));
            const double angle = std::arg(Pick(LockIn(part, hz, sampleRate), channel));
            // Only the excess over the expected advance is summed. It must stay under half a turn
            // per stretch, which at 44100 Hz is about 5.4 Hz for 4096 frames and 2.7 Hz for 8192.
            if (i > 0)
                phase += Wrap(angle - last - moves);
            last = angle;
            sumI += static_cast<double>(i);
            sumP += phase;
            sumII += static_cast<double>(i * i);
            sumIP += static_cast<double>(i) * phase;
        }
        const double n = static_cast<double>(count);
        // The least-squares slope, in radians per stretch: 0.1 over 4096 frames at 44100 Hz
        // corrects by about 0.17 Hz.
        const double slope = (n * sumIP - sumI * sumP) / (n * sumII - sumI * sumI);
        hz += slope * sampleRate / (2 * std::numbers::pi * stretch);
    }
    return hz;
}

} // namespace duoscope
