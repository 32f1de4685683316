#include "BurstRecorder.h"
#include "NoMixer.h"
#include "RingPlayer.h"
#include "TForm1.h"

#include <QCoreApplication>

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

// A block of 1 kHz on both channels, from `phase` on.
std::vector<std::int16_t> KilohertzBlock(double phase = 0.0) {
    std::vector<std::int16_t> samples(16000);
    for (int i = 0; i < 8000; ++i) {
        const double at = 2 * 3.14159 * 1000 * i / 44100.0 + phase;
        samples[2 * i] = static_cast<std::int16_t>(std::lround(1500 * std::sin(at + 1.0)));
        samples[2 * i + 1] = static_cast<std::int16_t>(std::lround(2000 * std::sin(at)));
    }
    return samples;
}

// The whole window's frame on a delivery of 1 kHz on both channels at the
// start-up client size of 794 x 526; the time base and ranges stand after
// the first frame, as in a running scope.
struct ScopeWindow {
    ScopeWindow() {
        recorder.deliver(KilohertzBlock());
        form.RunFrame();
    }
    HeldRecorder recorder;
    SilentPlayer player;
    NoMixer mixer;
    duoscope::TForm1 form{recorder, player, mixer};
};

// Frames on a block already shown: after the first two they measure and
// draw nothing.
void BM_ScopeRunFrame(benchmark::State& state) {
    ScopeWindow window;
    for (auto _ : state)
        window.form.RunFrame();
}
BENCHMARK(BM_ScopeRunFrame)->Unit(benchmark::kMicrosecond);

// A periodic idle pass on a block already shown: as above, with the
// burst's start.
void BM_ScopeIdlePass(benchmark::State& state) {
    ScopeWindow window;
    for (auto _ : state)
        window.form.MyIdleEvent();
}
BENCHMARK(BM_ScopeIdlePass)->Unit(benchmark::kMicrosecond);

// What a new block costs: its delivery and the idle passes until the
// picture stands (the first two measure, search and draw, the third stands
// in), the 1 kHz at another phase each time. With arg 1 the window is
// shown and Qt's painting of what changed follows (on the offscreen
// platform, into the backing store's picture).
void BM_ScopeNewBlock(benchmark::State& state) {
    ScopeWindow window;
    const bool paint = state.range(0) == 1;
    if (paint) {
        window.form.show();
        QCoreApplication::processEvents();
    }
    const std::vector<std::int16_t> blocks[] = {KilohertzBlock(0.5), KilohertzBlock(2.0)};
    int next = 0;
    for (auto _ : state) {
        window.recorder.deliver(blocks[next]);
        next = 1 - next;
        for (int pass = 0; pass < 3; ++pass)
            window.form.MyIdleEvent();
        if (paint)
            QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ScopeNewBlock)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
