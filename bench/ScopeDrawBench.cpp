/*
 * Times the scope's drawing in three ways: scales and traces together, then each alone, so that
 * the parts can be compared with the whole. A fresh ScopeScreen prepares canvas and state before
 * the timed loop, and the passes then redraw onto the same canvas.
 */
#include "Canvas.h"
#include "ScopeState.h"
#include "ScreenFrame.h"
#include "Traces.h"
#include "TriggerChannel.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using namespace duoscope;

// A frame's drawing after a delivery of 1 kHz on both channels, at the
// start-up client size, the 2 ms time base already applied; the amplitudes
// fill most of the screen in the 100 mV ranges.
struct ScopeScreen {
    // ApplyTimeBase comes last because it is given the canvas and a trigger channel picked from
    // the state, so size, font, samples, peaks and frequencies must be in place by then.
    ScopeScreen() {
        canvas.resize(794, 526);
        canvas.setTextFont(ScreenFont());
        canvas.clear();
        s->CaptureCount = 16000;
        for (int i = 0; i < s->CaptureCount; ++i) {
            const double phase = 2 * 3.14159 * 1000 * i / 44100.0;
            s->LeftSamples[i] = static_cast<int>(std::lround(2000 * std::sin(phase)));
            s->RightSamples[i] = static_cast<int>(std::lround(1500 * std::sin(phase + 1.0)));
        }
        // Written directly instead of measured; they match the amplitudes and the 1 kHz of the
        // samples above.
        s->LeftPeak = 2000;
        s->RightPeak = 1500;
        s->LeftFreq = s->RightFreq = 1000;
        ApplyTimeBase(canvas, *s, trigger(), 0);
    }
    // Picked anew from the state at each call, so its cost is part of the trace timings.
    TriggerChannel trigger() const { return PickTriggerChannel(*s, kTriggerAutomatic); }

    Canvas canvas;
    std::unique_ptr<ScopeState> s = std::make_unique<ScopeState>();
};

void BM_ScopeDrawScalesAndTraces(benchmark::State& state) {
    ScopeScreen screen;
    for (auto _ : state) {
        DrawScales(screen.canvas, *screen.s, 0, kTriggerAutomatic);
        DrawTriggeredTraces(screen.canvas, *screen.s, screen.trigger());
        benchmark::DoNotOptimize(screen.canvas.picture().constBits());
    }
}
BENCHMARK(BM_ScopeDrawScalesAndTraces)->Unit(benchmark::kMicrosecond);

void BM_ScopeDrawScales(benchmark::State& state) {
    ScopeScreen screen;
    for (auto _ : state) {
        DrawScales(screen.canvas, *screen.s, 0, kTriggerAutomatic);
        benchmark::DoNotOptimize(screen.canvas.picture().constBits());
    }
}
BENCHMARK(BM_ScopeDrawScales)->Unit(benchmark::kMicrosecond);

void BM_ScopeDrawTriggeredTraces(benchmark::State& state) {
    ScopeScreen screen;
    for (auto _ : state) {
        // Nothing is cleared or redrawn between passes here: the traces go over those of the pass
        // before.
        DrawTriggeredTraces(screen.canvas, *screen.s, screen.trigger());
        benchmark::DoNotOptimize(screen.canvas.picture().constBits());
    }
}
BENCHMARK(BM_ScopeDrawTriggeredTraces)->Unit(benchmark::kMicrosecond);

} // namespace
