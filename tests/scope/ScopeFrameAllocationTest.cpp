// Frames, deliveries and output fills must not allocate. Qt's strings take
// their memory from malloc, not from operator new, so the count sits under
// malloc itself (operator new ends there too) and covers both.
#include "Canvas.h"
#include "FakeBurstRecorder.h"
#include "FakeMixer.h"
#include "FakeRingPlayer.h"
#include "Fonts.h"
#include "LoopbackAudio.h"
#include "Signals.h"
#include "SpectrumEngine.h"
#include "SpectrumWindow.h"
#include "TForm1.h"
#include "XyAnalysis.h"
#include "XyFigure.h"
#include "XyPainter.h"
#include "XyWindow.h"

#include <QImage>
#include <QPainter>

#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define SCOPE_COUNTS_ALLOCATIONS 0
#else
#define SCOPE_COUNTS_ALLOCATIONS 1
#endif

namespace {
thread_local bool counting = false;
thread_local long allocations = 0;
} // namespace

#if SCOPE_COUNTS_ALLOCATIONS
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

void* malloc(std::size_t size) {
    if (counting)
        ++allocations;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    if (counting)
        ++allocations;
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    if (counting)
        ++allocations;
    return __libc_realloc(p, size);
}
}
#endif

namespace {

// Allocations made by `work`.
template <class F> long Allocations(F&& work) {
    allocations = 0;
    counting = true;
    work();
    counting = false;
    return allocations;
}

std::vector<std::int16_t> KilohertzBurst() {
    return testsignals::Stereo(testsignals::Sine(1000, 1500, 8000, 1.0),
                               testsignals::Sine(1000, 2000, 8000));
}

class ScopeAllocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!SCOPE_COUNTS_ALLOCATIONS)
            GTEST_SKIP() << "the sanitizer owns malloc";
    }
    FakeBurstRecorder recorder;
    FakeRingPlayer player;
    FakeMixer mixer;
};

TEST_F(ScopeAllocationTest, TheCountSeesBothKindsOfAllocation) {
    EXPECT_GE(Allocations([] { auto p = std::make_unique<int>(1); }), 1);
    EXPECT_GE(Allocations([] { QString s = QString::number(12345); }), 1);
}

// The window is not shown: asking Qt for a repaint posts an event, which
// allocates, and that is Qt's affair, not the frame's.
TEST_F(ScopeAllocationTest, FramesPassesDeliveriesAndFillsAllocateNothing) {
    duoscope::TForm1 form(recorder, player, mixer);
    const std::vector<std::int16_t> burst = KilohertzBurst();
    recorder.deliver(burst);
    // The first frame applies time base and ranges and writes the readouts.
    form.RunFrame();
    form.RunFrame();
    ASSERT_EQ(form.state().AppliedTimeBase, 6);
    ASSERT_GT(form.state().LeftPeak, 1900);

    EXPECT_EQ(Allocations([&] {
                  for (int i = 0; i < 3; ++i)
                      form.RunFrame();
              }),
              0);
    EXPECT_EQ(Allocations([&] { form.MyIdleEvent(); }), 0);
    EXPECT_EQ(Allocations([&] { recorder.deliver(burst); }), 0);
    EXPECT_EQ(Allocations([&] { form.RunFrame(); }), 0);
    EXPECT_EQ(Allocations([&] { player.fill(); }), 0);
    EXPECT_EQ(player.size, 44100);
}

// The loopback with a circuit and noise between its player and recorder:
// playing, recording and choosing another circuit take no memory.
TEST_F(ScopeAllocationTest, LoopbackCircuitsAllocateNothing) {
    std::int64_t now = 0;
    LoopbackAudio cable{[&] { return now; }};
    cable.player().setOnFillBuffer([](std::int16_t* buffer, int& size) {
        for (int i = 0; i < size / 2; ++i)
            buffer[i] = static_cast<std::int16_t>(std::lround(9000 * std::sin(i * 0.0687)));
        return true;
    });
    long heard = 0;
    cable.recorder().setOnBufferFilled([&](const std::int16_t* samples, int& size) {
        heard += samples[size / 2 - 1];
        return true;
    });
    cable.setCircuit(DefaultCircuit(CircuitKind::RlcC));
    cable.setNoise(100.0, 100.0);
    ASSERT_TRUE(cable.player().start());
    ASSERT_TRUE(cable.recorder().start());
    const auto run = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            now += 10'000'000;
            cable.advance();
        }
    };
    run(10);
    EXPECT_EQ(Allocations([&] { run(100); }), 0);
    EXPECT_EQ(Allocations([&] { cable.setCircuit(DefaultCircuit(CircuitKind::RcHighPass)); }), 0);
    EXPECT_EQ(Allocations([&] { run(100); }), 0);
    EXPECT_NE(heard, 0);
}

// The XY window's part: the buffers it takes while open, a reading of the
// last 0.74 s, and the drawing of a frame (the grid copied, the trace and
// the ellipse over it) take no memory either.
TEST_F(ScopeAllocationTest, XyBuffersReadingsAndFramesAllocateNothing) {
    duoscope::TForm1 form(recorder, player, mixer);
    duoscope::XyWindow* window = form.xyWindow();
    window->show();
    ASSERT_TRUE(window->listening());
    const std::vector<std::int16_t> burst = KilohertzBurst();
    recorder.deliver(burst);
    EXPECT_EQ(Allocations([&] {
                  for (int i = 0; i < 6; ++i)
                      recorder.deliver(burst);
              }),
              0);

    auto analyser = std::make_unique<duoscope::XyAnalyser>();
    std::vector<std::int16_t> block(2 * duoscope::XyAnalyser::kFrames);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = burst[i % burst.size()];
    analyser->analyse(block.data(), {}, duoscope::Across::Right);
    duoscope::XyReadings r;
    EXPECT_EQ(
        Allocations([&] { r = analyser->analyse(block.data(), {}, duoscope::Across::Right); }), 0);
    ASSERT_TRUE(r.sameFrequency);

    std::vector<QPointF> trace(4000);
    for (std::size_t i = 0; i < trace.size(); ++i)
        trace[i] = QPointF(std::cos(i * 0.01) * 80, std::sin(i * 0.01) * 60);
    duoscope::XyView view;
    view.trace = trace.data();
    view.traceCount = static_cast<int>(trace.size());
    view.ellipse = true;
    view.ellipseX = 80;
    view.ellipseY = 60;
    const QFont font = Fonts::Outline(13, false);
    const QRectF area(0, 0, 400, 400);
    QImage grid(400, 400, QImage::Format_ARGB32_Premultiplied);
    QImage frame(400, 400, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&grid);
        duoscope::PaintXyGrid(painter, area, view, font);
    }
    const QRectF plot = duoscope::XyPlotRect(area, font);
    const auto draw = [&] { duoscope::DrawXyFrame(frame, grid, view, plot, 1.0); };
    draw();
    EXPECT_EQ(Allocations(draw), 0);
}

// The spectrum: its window's buffers, and each update of its engine at the
// longest transform (both channels, averages, the peak's fit, a column of
// the spectrogram) and of the table of harmonics, allocate nothing.
TEST_F(ScopeAllocationTest, SpectrumBuffersAndUpdatesAllocateNothing) {
    duoscope::TForm1 form(recorder, player, mixer);
    duoscope::SpectrumWindow* window = form.spectrumWindow();
    window->show();
    const std::vector<std::int16_t> burst = KilohertzBurst();
    recorder.deliver(burst);
    EXPECT_EQ(Allocations([&] {
                  for (int i = 0; i < 6; ++i)
                      recorder.deliver(burst);
              }),
              0);

    auto engine = std::make_unique<duoscope::SpectrumEngine>();
    duoscope::SpectrumSettings settings;
    settings.length = 65536;
    settings.averaging = {duoscope::Averaging::Kind::Last, 8};
    engine->configure(settings);
    for (int i = 0; i < 12; ++i)
        engine->bufferFilled(burst.data(), static_cast<int>(2 * burst.size()));
    std::int64_t end = engine->history().total() - 8000;
    ASSERT_TRUE(engine->update(end));
    ASSERT_TRUE(engine->updateHarmonics(end));
    EXPECT_EQ(Allocations([&] {
                  for (int i = 0; i < 3; ++i) {
                      engine->bufferFilled(burst.data(), static_cast<int>(2 * burst.size()));
                      end += 4410;
                      engine->update(end);
                      engine->updateHarmonics(end);
                  }
              }),
              0);
    EXPECT_TRUE(engine->harmonics().measured);
    EXPECT_TRUE(engine->peak().found); // of the repeated burst, seams and all
}

} // namespace
