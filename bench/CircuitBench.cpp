#include "LoopbackBench.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

namespace {

// One 0.5 s block of the generator through the loopback's bench: circuit
// (0 the wire, 1-4 the circuits) and noise (0 off, 1 on).
void BM_LoopbackBenchBlock(benchmark::State& state) {
    LoopbackBench bench;
    const auto kind = static_cast<CircuitKind>(state.range(0));
    bench.setCircuit(DefaultCircuit(kind));
    if (state.range(1) != 0)
        bench.setNoise(100.0, 100.0);
    std::array<std::int16_t, 22050> block{};
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<std::int16_t>(std::lround(9000 * std::sin(i * 0.0687)));
    for (auto _ : state) {
        int sum = 0;
        for (std::int16_t s : block) {
            const InputFrame frame = bench.Process(s);
            sum += frame.first + frame.second;
        }
        benchmark::DoNotOptimize(sum);
    }
}

// Building a model: the augmented matrix exponential, at the defaults and
// for the stiffest allowed circuit.
void BM_CircuitModelBuild(benchmark::State& state) {
    const Circuit circuit = state.range(0) == 0 ? DefaultCircuit(CircuitKind::RlcC)
                                                : Circuit{CircuitKind::RlcC, {10e6, 1e-6, 0.1}};
    for (auto _ : state) {
        CircuitModel model(circuit);
        benchmark::DoNotOptimize(model);
    }
}

} // namespace

BENCHMARK(BM_LoopbackBenchBlock)
    ->ArgNames({"circuit", "noise"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({4, 0})
    ->Args({4, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CircuitModelBuild)->ArgName("stiff")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
