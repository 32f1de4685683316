/*
 * Measures what starting a tone costs: writing its file, and the delay until its sound is heard.
 * Both benchmarks feed the same sine table to the code they time. The second takes its time from
 * the listener's timestamp, not from the length of the loop body, and gives up when no sound
 * arrives.
 */
#include "FirstSoundListener.h"
#include "PulseTonePlayer.h"
#include "ToneLoop.h"
#include "WholeFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using Clock = FirstSoundListener::Clock;

// A period is 100 samples, so s[0] is 0 and s[25] the peak of 12000.
ToneSamples sine() {
    ToneSamples s{};
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(std::lround(12000 * std::sin(2 * M_PI * i / 100.0)));
    return s;
}

// A tone start rewrites the whole file, and waits for the disk to hold it.
void BM_WriteToneFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(kToneFileName).toLocal8Bit();
    const ToneSamples samples = sine();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteWholeFile(path.constData(), BuildToneFile(22, samples)));
}
BENCHMARK(BM_WriteToneFile)->Unit(benchmark::kMicrosecond);

// From StartToneLoop (file written, player started) to the first sound on
// the test server's sink "cable". Needs scripts/sound-server.sh's server.
void BM_ToneStartToFirstSound(benchmark::State& state) {
    FirstSoundListener listener;
    if (!listener.ok()) {
        state.SkipWithError("no sound server with a sink \"cable\"");
        return;
    }
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // StartToneLoop gets no path, so the process works in the temporary directory until the old
    // one is restored below, before dir is destroyed.
    QDir::setCurrent(dir.path());
    PulseTonePlayer player;
    ToneLoop loop(player, SystemFileCalls(), nullptr, [] { std::abort(); });
    const ToneSamples samples = sine();
    std::vector<double> seconds;
    for (auto _ : state) {
        // The stop and the pause come before start is read, so neither counts in the time.
        loop.StopToneLoop();
        SpinEventsFor(std::chrono::milliseconds(150));
        listener.arm();
        const auto start = Clock::now();
        loop.StartToneLoop(22, samples);
        SpinEventsFor(std::chrono::seconds(2), [&] { return listener.heard() != 0; });
        if (listener.heard() == 0) {
            state.SkipWithError("no sound within 2 s");
            break;
        }
        // heard() counts Clock's ticks since its epoch, so start is put on the same base before
        // the subtraction.
        const double s = std::chrono::duration<double>(Clock::duration(listener.heard()) -
                                                       start.time_since_epoch())
                             .count();
        state.SetIterationTime(s);
        seconds.push_back(s);
    }
    loop.StopToneLoop();
    QDir::setCurrent(previous);
    if (!seconds.empty()) {
        std::sort(seconds.begin(), seconds.end());
        state.counters["median_ms"] = 1000 * seconds[seconds.size() / 2];
        state.counters["max_ms"] = 1000 * seconds.back();
    }
}
BENCHMARK(BM_ToneStartToFirstSound)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace
