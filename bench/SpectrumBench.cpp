#include "SpectrumEngine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

namespace {

// Three seconds of a 220 Hz tone of ten harmonics on the left, a 1 kHz
// sine on the right, as the input delivers them.
std::unique_ptr<duoscope::SpectrumEngine> EngineWithTone(int length) {
    auto engine = std::make_unique<duoscope::SpectrumEngine>();
    duoscope::SpectrumSettings settings;
    settings.length = length;
    engine->configure(settings);
    std::vector<std::int16_t> frames;
    for (int i = 0; i < 3 * 44100; ++i) {
        double left = 0.0;
        for (int n = 1; n <= 10; ++n)
            left += 10000.0 / n * std::sin(2 * std::numbers::pi * 220 * n * i / 44100 + n);
        frames.push_back(static_cast<std::int16_t>(
            std::lround(9000 * std::sin(2 * std::numbers::pi * 1000 * i / 44100))));
        frames.push_back(static_cast<std::int16_t>(std::lround(left / 3)));
    }
    engine->bufferFilled(frames.data(), static_cast<int>(2 * frames.size()));
    return engine;
}

} // namespace

// One update of the live spectrum: both channels' transforms and averages,
// the highest peak's fit and a spectrogram column.
static void BM_SpectrumUpdate(benchmark::State& state) {
    auto engine = EngineWithTone(static_cast<int>(state.range(0)));
    const std::int64_t end = engine->history().total();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine->update(end));
        benchmark::DoNotOptimize(engine->peak().hz);
    }
    state.SetLabel(std::to_string(engine->peak().hz) + " Hz");
}
BENCHMARK(BM_SpectrumUpdate)->Arg(4096)->Arg(16384)->Arg(65536)->Unit(benchmark::kMillisecond);

// The table of harmonics: the fundamental found and refined, thirty
// harmonics fitted.
static void BM_SpectrumHarmonics(benchmark::State& state) {
    auto engine = EngineWithTone(static_cast<int>(state.range(0)));
    const std::int64_t end = engine->history().total();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine->updateHarmonics(end));
    state.SetLabel(std::to_string(engine->harmonics().f1) + " Hz");
}
BENCHMARK(BM_SpectrumHarmonics)->Arg(4096)->Arg(16384)->Arg(65536)->Unit(benchmark::kMillisecond);

#include "SpectrogramPainter.h"
#include "SpectrumPainter.h"

#include <QImage>
#include <QPainter>

// One drawing of the live plot's lines, both channels, 800 × 400 pixels;
// the frame of grid and labels is the view's picture from before.
static void BM_SpectrumPaint(benchmark::State& state) {
    auto engine = EngineWithTone(static_cast<int>(state.range(0)));
    engine->update(engine->history().total());
    duoscope::FrequencyAxis f;
    duoscope::LevelAxis l;
    duoscope::SpectrumPicture p;
    p.frequency = &f;
    p.level = &l;
    p.traces[0] = {engine->levels(duoscope::SpectrumChannel::Left),
                   engine->bins(),
                   engine->binHz(),
                   0.066465,
                   duoscope::kSpectrumLeft,
                   QStringLiteral("L")};
    p.traces[1] = {engine->levels(duoscope::SpectrumChannel::Right),
                   engine->bins(),
                   engine->binHz(),
                   0.066424,
                   duoscope::kSpectrumRight,
                   QStringLiteral("R")};
    p.traceCount = 2;
    QImage image(800, 400, QImage::Format_RGB32);
    QImage frame(800, 400, QImage::Format_RGB32);
    {
        QPainter painter(&frame);
        duoscope::PaintSpectrumFrame(painter, frame.rect(), p);
    }
    QPolygonF scratch;
    for (auto _ : state) {
        QPainter painter(&image);
        painter.drawImage(0, 0, frame);
        duoscope::PaintSpectrumLines(painter, image.rect(), p, scratch);
    }
}
BENCHMARK(BM_SpectrumPaint)->Arg(16384)->Arg(65536)->Unit(benchmark::kMicrosecond);
