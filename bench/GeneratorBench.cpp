/*
 * Times AudioOut1FillBuffer on a 22,050-sample buffer, with the swept output on or off and gen2
 * silent or sounding. One state serves all passes of a run, so each fill starts from what the
 * previous one left in it.
 */
#include "Generator.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

// Fixed sweep limits: From reads 100, any other field 500. Writes and error reports are dropped.
class FixedFields final : public duoscope::SweptFields {
public:
    std::string_view text(Field f) override { return f == Field::From ? "100" : "500"; }
    void setText(Field, std::string_view) override {}
    void reportNotInteger(Field, std::string_view) override {}
};

// sweptOutput, gen2 amplitude: the start state, both generators, the sweep.
void BM_AudioOut1FillBuffer(benchmark::State& state) {
    auto s = std::make_unique<duoscope::ScopeState>();
    s->SweptOutput = static_cast<std::int32_t>(state.range(0));
    s->Gen2Freq = 1000;
    s->Gen2Amplitude = static_cast<std::int32_t>(state.range(1));
    FixedFields fields;
    std::array<std::int16_t, 22050> buffer{};
    for (auto _ : state) {
        // In bytes: 22,050 samples of two bytes each.
        int size = 44100;
        benchmark::DoNotOptimize(duoscope::AudioOut1FillBuffer(*s, buffer.data(), size, fields));
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_AudioOut1FillBuffer)
    ->ArgNames({"swept", "gen2amp"})
    ->Args({0, 0})
    ->Args({0, 5000})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond);
