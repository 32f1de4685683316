#include "BenchSettings.h"
#include "CircuitMenu.h"
#include "LockIn.h"
#include "LoopbackAudio.h"
#include "PulseBurstRecorder.h"
#include "PulseRingPlayer.h"
#include "ResponseCommand.h"
#include "ResponsePoint.h"
#include "ResponseRefinement.h"
#include "ResponseRun.h"
#include "ResponseSummary.h"

#include <QElapsedTimer>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

using namespace duoscope;

// One point's analysis: the lock-in of a burst's two buffers (16,000
// frames, both channels) and the point's result.
void BM_PointAnalysis(benchmark::State& state) {
    const double hz = static_cast<double>(state.range(0));
    std::vector<std::int16_t> burst(2 * 16000);
    for (int n = 0; n < 16000; ++n) {
        const double w = 2 * std::numbers::pi * hz * n / 44100;
        // Frames are interleaved: the even samples peak at 9000, the odd ones at 3000 and one
        // radian later, so the analysis has a real ratio and phase to find.
        burst[2 * n] = static_cast<std::int16_t>(std::lround(9000 * std::sin(w)));
        burst[2 * n + 1] = static_cast<std::int16_t>(std::lround(3000 * std::sin(w - 1)));
    }
    for (auto _ : state) {
        // A new average each pass, so that every pass analyses exactly one burst.
        PointAverage average(Reference::Right);
        average.add(LockIn(burst, hz, 44100));
        benchmark::DoNotOptimize(average.result(static_cast<std::int32_t>(hz), Calibration{}));
    }
}
BENCHMARK(BM_PointAnalysis)->Arg(20)->Arg(1000)->Arg(19999)->Unit(benchmark::kMicrosecond);

// The results of a run of 50 points on a Q 31.6 band-pass with noise, as
// the window and the refinement ask for them after every point: the fits,
// and each result's uncertainty from every point's.
void BM_ResponseResults(benchmark::State& state) {
    std::vector<ResponsePoint> points;
    for (int i = 0; i < 50; ++i) {
        const double hz = std::round(20 * std::pow(1000.0, i / 49.0));
        const std::complex<double> s(0, 2 * std::numbers::pi * hz);
        const std::complex<double> h =
            s * 10.0 * 1e-6 / (s * s * 0.1 * 1e-6 + s * 10.0 * 1e-6 + 1.0);
        points.push_back({.hz = hz,
                          .gainDb = 20 * std::log10(std::abs(h)) + 0.01 * std::sin(i),
                          .gainUncertaintyDb = 0.01});
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(Summarize(points));
        benchmark::DoNotOptimize(PointsToAdd({points, {}, 20, 20000, true, 0}));
    }
}
BENCHMARK(BM_ResponseResults)->Unit(benchmark::kMicrosecond);

// A run of 50 points from 20 Hz to 20 kHz at the defaults (automatic
// settling, 10 periods a point, the points added near the results): its
// wall time against the settling and measuring it needs, and the points it
// added. Arg 0: through the tests' sound server (the wire of its cable);
// 1 to 4: the loopback's default circuits rc-lowpass, rc-highpass, rlc-r
// and rlc-c.
void BM_FiftyPointRun(benchmark::State& state) {
    std::unique_ptr<LoopbackAudio> cable;
    std::unique_ptr<PulseBurstRecorder> recorder;
    std::unique_ptr<PulseRingPlayer> player;
    BurstRecorder* in = nullptr;
    RingPlayer* out = nullptr;
    if (state.range(0) > 0) {
        cable = std::make_unique<LoopbackAudio>();
        const auto kind = static_cast<CircuitKind>(state.range(0));
        ConnectBench(*cable, BenchSettings{DefaultCircuit(kind), 0.0});
        state.SetLabel(std::string(InfoOf(kind).commandName));
        in = &cable->recorder();
        out = &cable->player();
    } else {
        recorder = std::make_unique<PulseBurstRecorder>();
        player = std::make_unique<PulseRingPlayer>();
        state.SetLabel("sound server");
        in = recorder.get();
        out = player.get();
    }
    HeadlessInstrument instrument(*in, *out);
    ResponseRun run(instrument);
    instrument.setRun(&run);
    if (!instrument.startOutput()) {
        state.SkipWithError("no sound server");
        return;
    }
    ResponseSettings settings;
    for (int i = 0; i < 50; ++i)
        settings.plan.push_back(std::round(20 * std::pow(1000.0, i / 49.0)));
    for (auto _ : state) {
        QEventLoop loop;
        QObject::connect(&run, &ResponseRun::finished, &loop, &QEventLoop::quit);
        QElapsedTimer wall;
        wall.start();
        run.start(settings);
        loop.exec();
        const double seconds = wall.nsecsElapsed() * 1e-9;
        const double needed = run.settlingSeconds() + run.measuredSeconds();
        state.SetIterationTime(seconds);
        state.counters["wall_s"] = seconds;
        state.counters["settle_measure_s"] = needed;
        state.counters["ratio"] = seconds / needed;
        state.counters["added"] = run.pointCount() - 50;
    }
}
BENCHMARK(BM_FiftyPointRun)
    ->ArgName("circuit")
    ->DenseRange(0, 4)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
