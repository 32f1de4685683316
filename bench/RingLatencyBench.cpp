#include "PulseRingPlayer.h"
#include "RingChangeProbe.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// From a change of what the ring's fill computes to its first sample on the
// test server's sink "cable", with blocks of the given size: 44,100 bytes
// (two generators) or 10,000 bytes (swept output); and how far from it was
// what the player's queued frames, read in that block's fill, said.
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
    double missed = 0; // the largest gap between heard and what the player said
    for (auto _ : state) {
        const double s = probe.measure();
        if (s < 0) {
            state.SkipWithError("no change heard within 10 s");
            break;
        }
        state.SetIterationTime(s);
        seconds.push_back(s);
        missed = std::max(missed, std::abs(s - probe.predicted()));
    }
    if (!seconds.empty()) {
        std::sort(seconds.begin(), seconds.end());
        state.counters["median_ms"] = 1000 * seconds[seconds.size() / 2];
        state.counters["min_ms"] = 1000 * seconds.front();
        state.counters["max_ms"] = 1000 * seconds.back();
        state.counters["said_off_ms"] = 1000 * missed;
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
