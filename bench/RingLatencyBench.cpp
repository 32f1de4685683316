#include "PulseRingPlayer.h"
#include "RingChangeProbe.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

// From a change of what the ring's fill computes to its first sample on the
// test server's sink "cable", with blocks of the given size: 44,100 bytes
// (two generators) or 10,000 bytes (swept output).
void BM_RingChangeToFirstSound(benchmark::State& state) {
    PulseRingPlayer player;
    RingChangeProbe probe(player, static_cast<int>(state.range(0)));
    if (!probe.ok()) {
        state.SkipWithError("no sound server with a sink \"cable\"");
        return;
    }
    if (!player.start()) {
        state.SkipWithError("the ring does not start");
        return;
    }
    std::vector<double> seconds;
    for (auto _ : state) {
        const double s = probe.measure();
        if (s < 0) {
            state.SkipWithError("no change heard within 10 s");
            break;
        }
        state.SetIterationTime(s);
        seconds.push_back(s);
    }
    if (!seconds.empty()) {
        std::sort(seconds.begin(), seconds.end());
        state.counters["median_ms"] = 1000 * seconds[seconds.size() / 2];
        state.counters["min_ms"] = 1000 * seconds.front();
        state.counters["max_ms"] = 1000 * seconds.back();
    }
}
BENCHMARK(BM_RingChangeToFirstSound)
    ->Arg(10000)
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RingChangeToFirstSound)
    ->Arg(44100)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace
