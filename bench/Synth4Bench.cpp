/*
 * Times the four-harmonic tone's two costs, computing its samples and redrawing its curves, on the
 * same fixed state.
 */
#include "Canvas.h"
#include "FourHarmonicCurves.h"
#include "FourHarmonicDrawing.h"
#include "FourHarmonicSynthesis.h"

#include <benchmark/benchmark.h>

namespace {

// Harmonics 2 to 4 all get a nonzero amplitude and different phase codes, so none of them is
// silent; other fields keep their defaults.
ovtone4::FourHarmonicState AllHarmonics() {
    ovtone4::FourHarmonicState s;
    s.Amplitude2 = s.Amplitude3 = s.Amplitude4 = 30;
    s.PhaseCode2 = 100;
    s.PhaseCode3 = 57;
    s.PhaseCode4 = 201;
    return s;
}

} // namespace

// The 100 samples of one tone start: 400 sines.
static void BM_SynthesizeFourHarmonics(benchmark::State& state) {
    const ovtone4::FourHarmonicState s = AllHarmonics();
    for (auto _ : state)
        benchmark::DoNotOptimize(ovtone4::SynthesizeFourHarmonics(s));
}
BENCHMARK(BM_SynthesizeFourHarmonics)->Unit(benchmark::kMicrosecond);

// One redraw of the 800 x 570 client area the window opens with.
static void BM_DrawFourHarmonics(benchmark::State& state) {
    Canvas canvas;
    canvas.resize(800, 570);
    // The scales must be for the canvas's own size. They are computed once, outside the timing, as
    // they depend only on that size.
    const ovtone4::CurveScales scales = ovtone4::ScalesFor(800, 570);
    const ovtone4::FourHarmonicState s = AllHarmonics();
    for (auto _ : state) {
        ovtone4::DrawFourHarmonics(canvas, scales, s);
        benchmark::DoNotOptimize(canvas.picture().constBits());
    }
}
BENCHMARK(BM_DrawFourHarmonics)->Unit(benchmark::kMicrosecond);
