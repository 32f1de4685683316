#include "Fonts.h"
#include "XyAnalysis.h"
#include "XyFigure.h"
#include "XyPainter.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace duoscope;

// One reading of the XY window: a block of 32,768 frames of the RC
// low-pass at its corner, with a little noise: both fundamentals, the
// phase, the figure's own reading and the delay.
void BM_XyReading(benchmark::State& state) {
    std::vector<std::int16_t> block(2 * XyAnalyser::kFrames);
    std::uint32_t seed = 1;
    const auto noise = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>(seed >> 24) - 128;
    };
    for (int i = 0; i < XyAnalyser::kFrames; ++i) {
        const double w = 2 * M_PI * 482 * i / 44100.0;
        block[static_cast<std::size_t>(2 * i)] =
            static_cast<std::int16_t>(std::lround(9000 * std::sin(w)) + noise());
        block[static_cast<std::size_t>(2 * i + 1)] =
            static_cast<std::int16_t>(std::lround(6364 * std::sin(w - M_PI / 4)) + noise());
    }
    auto analyser = std::make_unique<XyAnalyser>();
    for (auto _ : state) {
        const XyReadings r = analyser->analyse(block.data(), Calibration{}, Across::Right);
        benchmark::DoNotOptimize(r.phaseDegrees);
    }
}
BENCHMARK(BM_XyReading)->Unit(benchmark::kMillisecond);

// One frame of the live figure at the window's size, as it draws it into
// its pixels: the grid copied under a trace of the most points a frame
// draws, and the dashed ellipse. At 40 frames a second a frame has 25 ms.
void BM_XyFrame(benchmark::State& state) {
    const QSize size(560, 560);
    const QFont font = Fonts::Outline(13, false);
    std::vector<QPointF> trace(4000);
    for (std::size_t i = 0; i < trace.size(); ++i) {
        const double a = 2 * M_PI * 3 * static_cast<double>(i) / trace.size();
        trace[i] = QPointF(300 * std::cos(a), 200 * std::cos(a - M_PI / 4));
    }
    XyView view;
    view.xRange = view.yRange = 500;
    view.trace = trace.data();
    view.traceCount = static_cast<int>(trace.size());
    view.ellipse = true;
    view.ellipseX = 300;
    view.ellipseY = 200;
    view.ellipseLead = -M_PI / 4;
    QImage grid(size, QImage::Format_ARGB32_Premultiplied);
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&grid);
        PaintXyGrid(painter, QRectF(QPointF(0, 0), QSizeF(size)), view, font);
    }
    const QRectF plot = XyPlotRect(QRectF(QPointF(0, 0), QSizeF(size)), font);
    for (auto _ : state) {
        DrawXyFrame(frame, grid, view, plot, 1.0);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_XyFrame)->Unit(benchmark::kMillisecond);

} // namespace
