#include "Capture.h"
#include "FrameMeasurement.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// One delivered input buffer: 8,000 frames of 1 kHz, left louder than right.
std::unique_ptr<duoscope::ScopeState> ScopeWithOneKilohertz() {
    auto s = std::make_unique<duoscope::ScopeState>();
    std::vector<std::int16_t> frames;
    // 8,000 frames at 44,100 Hz last about 181 ms, or some 181 periods of the tone. The two
    // channels are in phase and differ only in amplitude.
    for (int i = 0; i < 8000; ++i) {
        const double phase = 2 * M_PI * 1000 * i / 44100.0;
        frames.push_back(static_cast<std::int16_t>(std::lround(5000 * std::sin(phase))));
        frames.push_back(static_cast<std::int16_t>(std::lround(9000 * std::sin(phase))));
    }
    // The size is in bytes: 16,000 samples make 32,000.
    duoscope::AudioIn1BufferFilled(*s, frames.data(), static_cast<int>(2 * frames.size()));
    return s;
}

} // namespace

// A frame's measurements: amplitude, range and frequency of both channels.
static void BM_ScopeMeasureFrame(benchmark::State& state) {
    auto s = ScopeWithOneKilohertz();
    duoscope::FrameReadouts r;
    for (auto _ : state) {
        duoscope::MeasureFrame(*s, duoscope::kRangeBoxAutomatic, duoscope::kRangeBoxAutomatic, r);
        benchmark::DoNotOptimize(r.leftFrequency.text);
        benchmark::DoNotOptimize(r.rightFrequency.text);
    }
    state.SetLabel(std::string(r.leftLevel.text) + " " + r.leftFrequency.text + " | " +
                   r.rightLevel.text + " " + r.rightFrequency.text);
}
BENCHMARK(BM_ScopeMeasureFrame)->Unit(benchmark::kMicrosecond);

// The same on a fresh delivery each time: the frame that measures the
// fundamentals anew, about one in ten while the scope runs.
static void BM_ScopeMeasureNewDelivery(benchmark::State& state) {
    auto s = ScopeWithOneKilohertz();
    duoscope::FrameReadouts r;
    for (auto _ : state) {
        ++s->CaptureSerial;
        duoscope::MeasureFrame(*s, duoscope::kRangeBoxAutomatic, duoscope::kRangeBoxAutomatic, r);
        benchmark::DoNotOptimize(r.leftFrequency.text);
        benchmark::DoNotOptimize(r.rightFrequency.text);
    }
    state.SetLabel(std::string(r.leftFrequency.text) + " | " + r.rightFrequency.text);
}
BENCHMARK(BM_ScopeMeasureNewDelivery)->Unit(benchmark::kMicrosecond);
