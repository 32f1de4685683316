#include "RingdownFit.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace duoscope;

// One analysis of the window's timer: the fit of an averaged ring-down of
// a half period (arg: samples) of the default RLC circuit, f0 503 Hz, Q 3.2,
// with the rounding of 16-bit samples.
void BM_RingdownFit(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<double> y(n);
    for (std::size_t k = 0; k < n; ++k) {
        const double t = (static_cast<double>(k) + 0.5) / 44100;
        y[k] = std::round(1750 -
                          3500 * std::exp(-t / 2e-3) * std::cos(2 * std::numbers::pi * 497 * t)) *
               0.047;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(FitRingdown(y));
}
BENCHMARK(BM_RingdownFit)->Arg(441)->Arg(2205)->Arg(22050)->Unit(benchmark::kMicrosecond);

} // namespace
