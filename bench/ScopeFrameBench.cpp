#include "BurstRecorder.h"
#include "NoMixer.h"
#include "RingPlayer.h"
#include "TForm1.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

class HeldRecorder final : public BurstRecorder {
public:
    bool start() override { return false; }
    void deliver(const std::vector<std::int16_t>& samples) {
        int size = static_cast<int>(samples.size() * 2);
        onBufferFilled_(samples.data(), size);
    }
};

class SilentPlayer final : public RingPlayer {
public:
    bool start() override { return false; }
    std::int64_t queuedFrames() const override { return 0; }
};

// The whole window's frame on a delivery of 1 kHz on both channels at the
// start-up client size of 794 x 526; the time base and ranges stand after
// the first frame, as in a running scope.
struct ScopeWindow {
    ScopeWindow() {
        std::vector<std::int16_t> samples(16000);
        for (int i = 0; i < 8000; ++i) {
            const double phase = 2 * 3.14159 * 1000 * i / 44100.0;
            samples[2 * i] = static_cast<std::int16_t>(std::lround(1500 * std::sin(phase + 1.0)));
            samples[2 * i + 1] = static_cast<std::int16_t>(std::lround(2000 * std::sin(phase)));
        }
        recorder.deliver(samples);
        form.RunFrame();
    }
    HeldRecorder recorder;
    SilentPlayer player;
    NoMixer mixer;
    duoscope::TForm1 form{recorder, player, mixer};
};

void BM_ScopeRunFrame(benchmark::State& state) {
    ScopeWindow window;
    for (auto _ : state)
        window.form.RunFrame();
}
BENCHMARK(BM_ScopeRunFrame)->Unit(benchmark::kMicrosecond);

// A periodic idle pass: grid, then the frame.
void BM_ScopeIdlePass(benchmark::State& state) {
    ScopeWindow window;
    for (auto _ : state)
        window.form.MyIdleEvent();
}
BENCHMARK(BM_ScopeIdlePass)->Unit(benchmark::kMicrosecond);

} // namespace
