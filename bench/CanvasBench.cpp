/*
 * Times 4,000 joined line segments along a sine on a 794 x 526 canvas, reading the picture's bits
 * after each pass.
 */
#include "Canvas.h"

#include <benchmark/benchmark.h>

#include <cmath>

// A trace as the scope draws it: 4,000 short segments of 1 to 20 pixels.
static void BM_CanvasTrace(benchmark::State& state) {
    Canvas canvas;
    canvas.resize(794, 526);
    int ys[4001];
    for (int i = 0; i <= 4000; ++i)
        ys[i] = 263 + static_cast<int>(std::lround(200 * std::sin(i * 0.05)));
    canvas.setPenWidth(1);
    for (auto _ : state) {
        canvas.setPenColor(qRgb(255, 255, 0));
        canvas.moveTo(55, ys[0]);
        // Integer division advances x by one pixel every six segments, so the trace ends at 55 +
        // 666 = 721.
        for (int i = 1; i <= 4000; ++i)
            canvas.lineTo(55 + i / 6, ys[i]);
        benchmark::DoNotOptimize(canvas.picture().constBits());
    }
}
BENCHMARK(BM_CanvasTrace)->Unit(benchmark::kMicrosecond);
