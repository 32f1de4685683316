#include "Canvas.h"
#include "HarmonicPlot.h"
#include "PeriodSynthesis.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

ovtone30::HarmonicTable AllAt(std::uint16_t percent) {
    ovtone30::HarmonicTable t{};
    t.fill(percent);
    return t;
}

} // namespace

// One tone start's period: the start state, and every harmonic sounding.
static void BM_SynthesizePeriod(benchmark::State& state) {
    ovtone30::HarmonicTable table = state.range(0) == 0 ? ovtone30::StartHarmonics() : AllAt(100);
    for (auto _ : state) {
        benchmark::DoNotOptimize(table);
        benchmark::DoNotOptimize(ovtone30::SynthesizePeriod(table));
    }
}
BENCHMARK(BM_SynthesizePeriod)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"all_at_100"})
    ->Unit(benchmark::kMicrosecond);

// The heaviest picture: all thirty harmonics at 100 % on a full-HD client area.
static void BM_DrawHarmonics(benchmark::State& state) {
    Canvas canvas;
    canvas.resize(1920, 1080);
    ovtone30::HarmonicPlot plot(QApplication::palette());
    ovtone30::SynthState synth;
    synth.HarmonicAmplitudes = AllAt(100);
    synth.DisplayMode = 1;
    for (auto _ : state) {
        plot.DrawHarmonics(canvas, synth);
        benchmark::DoNotOptimize(canvas.picture().constBits());
    }
}
BENCHMARK(BM_DrawHarmonics)->Unit(benchmark::kMillisecond);
