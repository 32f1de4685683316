#include "QtTonePlayer.h"
#include "ToneFile.h"
#include "ToneLoop.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

ToneSamples sine() {
    ToneSamples s{};
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(std::lround(12000 * std::sin(2 * M_PI * i / 100.0)));
    return s;
}

// A tone start rewrites the whole file.
void BM_WriteToneFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(kToneFileName).toLocal8Bit();
    const ToneSamples samples = sine();
    StdioToneFileIo io;
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteToneFile(io, path.constData(), 22, samples));
}
BENCHMARK(BM_WriteToneFile)->Unit(benchmark::kMicrosecond);

// Listens to the sound server's output sink on its own thread and notes when
// the first sound after arm() arrived, dating each sample by its place in
// the small fragment it came in.
class FirstSoundListener {
public:
    static constexpr int kRate = 44100;
    static constexpr std::size_t kFragment = 64; // 1.5 ms

    FirstSoundListener() {
        const pa_sample_spec format{PA_SAMPLE_S16LE, kRate, 1};
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.fragsize = kFragment * 2;
        stream_ = pa_simple_new(nullptr, "tone-bench", PA_STREAM_RECORD, "cable.monitor",
                                "first sound", &format, nullptr, &attr, nullptr);
        if (stream_ != nullptr)
            reader_ = std::thread([this] { run(); });
    }
    ~FirstSoundListener() {
        quit_ = true;
        if (reader_.joinable())
            reader_.join();
        if (stream_ != nullptr)
            pa_simple_free(stream_);
    }
    bool ok() const { return stream_ != nullptr; }
    void arm() {
        heard_ = 0;
        armed_ = true;
    }
    // Nanoseconds on the steady clock, 0 while nothing was heard.
    Clock::rep heard() const { return heard_; }

private:
    void run() {
        std::int16_t buf[kFragment];
        while (!quit_) {
            if (pa_simple_read(stream_, buf, sizeof buf, nullptr) < 0)
                return;
            const auto now = Clock::now();
            if (!armed_)
                continue;
            for (std::size_t i = 0; i < kFragment; ++i) {
                if (std::abs(buf[i]) > 100) {
                    const auto back =
                        std::chrono::nanoseconds((kFragment - i) * 1'000'000'000 / kRate);
                    heard_ = (now - back).time_since_epoch().count();
                    armed_ = false;
                    break;
                }
            }
        }
    }

    pa_simple* stream_ = nullptr;
    std::thread reader_;
    std::atomic<bool> quit_{false};
    std::atomic<bool> armed_{false};
    std::atomic<Clock::rep> heard_{0};
};

void spinEventsFor(std::chrono::milliseconds span, const std::function<bool()>& done = {}) {
    const auto end = Clock::now() + span;
    while (Clock::now() < end && !(done && done())) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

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
    QDir::setCurrent(dir.path());
    QtTonePlayer player;
    StdioToneFileIo io;
    ToneLoop loop(player, io, nullptr, [] { std::abort(); });
    const ToneSamples samples = sine();
    std::vector<double> seconds;
    for (auto _ : state) {
        loop.StopToneLoop();
        spinEventsFor(std::chrono::milliseconds(150));
        listener.arm();
        const auto start = Clock::now();
        loop.StartToneLoop(22, samples);
        spinEventsFor(std::chrono::seconds(2), [&] { return listener.heard() != 0; });
        if (listener.heard() == 0) {
            state.SkipWithError("no sound within 2 s");
            break;
        }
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
