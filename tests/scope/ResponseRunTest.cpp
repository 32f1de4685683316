#include "ResponseRun.h"
#include "BurstRecorder.h"
#include "RingPlayer.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

using namespace duoscope;

constexpr double kBufferSeconds = 8000.0 / 44100;

// The instrument as the run sees it, with the latencies of a ring that
// queues four blocks and a margin of 0.1 s.
class FakeHost final : public ResponseHost {
public:
    void useTone(RunTone* t) override {
        tone = t;
        ++toneSwitches;
    }
    void toneChanged(std::int32_t hz, std::int32_t amplitude) override {
        changes.push_back({hz, amplitude});
    }
    double toneLatency(int blockBytes) const override { return 4.0 * blockBytes / 2 / 44100 + 0.1; }
    int blockBytesBefore() const override { return RingPlayer::kBufferBytes; }
    Calibration calibration() const override { return {2, 2}; }

    RunTone* tone = nullptr;
    int toneSwitches = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> changes;
};

// One input buffer: R the tone, L scaled by `gain` and turned by `phaseDeg`.
std::vector<std::int16_t> Buffer(double hz, double gain, double phaseDeg, double startDeg = 0) {
    std::vector<std::int16_t> b(2 * 8000);
    for (int n = 0; n < 8000; ++n) {
        const double w = 2 * std::numbers::pi * hz * n / 44100 + startDeg * std::numbers::pi / 180;
        b[2 * n] = static_cast<std::int16_t>(std::lround(9000 * std::sin(w)));
        b[2 * n + 1] = static_cast<std::int16_t>(
            std::lround(9000 * gain * std::sin(w + phaseDeg * std::numbers::pi / 180)));
    }
    return b;
}

class ResponseRunTest : public ::testing::Test {
protected:
    void At(double seconds) { nanos = static_cast<std::int64_t>(seconds * 1e9); }
    void Deliver(const std::vector<std::int16_t>& b) {
        run.bufferFilled(b.data(), static_cast<int>(b.size() * 2));
    }
    void Settle() { QCoreApplication::processEvents(); }

    std::int64_t nanos = 0;
    FakeHost host;
    ResponseRun run{host, [this] { return nanos; }};
};

TEST_F(ResponseRunTest, TakesOnlyBuffersRecordedWhollyAfterTheSettling) {
    QSignalSpy measured(&run, &ResponseRun::pointMeasured);
    ResponseSettings s;
    s.plan = {100, 200};
    s.settleSeconds = 0.3;
    ASSERT_TRUE(run.start(s));
    ASSERT_NE(host.tone, nullptr);
    EXPECT_EQ(host.tone->hz(), 100);
    // The first point waits for the generator's 0.5 s blocks to play out:
    // 4 × 0.5 s + 0.1 s, then 0.3 s of settling.
    const double ready = 2.1 + 0.3;
    At(ready - kBufferSeconds - 0.001);
    run.burstStarted();
    Deliver(Buffer(100, 0.1, 90)); // began before: dropped
    Deliver(Buffer(100, 0.1, 90)); // began 1 ms before: dropped
    Settle();
    EXPECT_EQ(measured.count(), 0);
    At(ready);
    run.burstStarted();
    Deliver(Buffer(100, 0.5, -30, 40));
    Settle();
    ASSERT_EQ(measured.count(), 1);
    const auto p = measured[0][1].value<ResponsePoint>();
    EXPECT_EQ(p.hz, 100);
    EXPECT_NEAR(p.gainDb, 20 * std::log10(0.5), 0.001);
    EXPECT_NEAR(p.phaseDeg, -30, 0.01);
    EXPECT_NEAR(p.rightMv, 9000.0, 0.5); // peak × factor ÷ 2
    // The next point follows at once, after the short blocks' latency:
    // 4 × 0.1 s + 0.1 s + 0.3 s.
    EXPECT_EQ(host.tone->hz(), 200);
    ASSERT_EQ(host.changes.size(), 2u);
    EXPECT_EQ(host.changes[1], (std::pair<std::int32_t, std::int32_t>{200, 9000}));
    At(ready + 0.8 - 0.001);
    run.burstStarted();
    Deliver(Buffer(200, 0.1, 0));
    At(ready + 0.8);
    run.burstStarted();
    Deliver(Buffer(200, 0.25, 45));
    Settle();
    ASSERT_EQ(measured.count(), 2);
    EXPECT_NEAR(measured[1][1].value<ResponsePoint>().gainDb, 20 * std::log10(0.25), 0.001);
    EXPECT_FALSE(run.running());
    EXPECT_EQ(host.tone, nullptr);
}

TEST_F(ResponseRunTest, TheSecondBufferOfABurstMayQualifyAlone) {
    QSignalSpy measured(&run, &ResponseRun::pointMeasured);
    ResponseSettings s;
    s.plan = {1000};
    s.settleSeconds = 0;
    ASSERT_TRUE(run.start(s));
    At(2.1 - kBufferSeconds / 2);
    run.burstStarted();
    Deliver(Buffer(1000, 0.1, 0));  // began before the tone was heard
    Deliver(Buffer(1000, 0.7, 10)); // began after it
    Settle();
    ASSERT_EQ(measured.count(), 1);
    EXPECT_NEAR(measured[0][1].value<ResponsePoint>().gainDb, 20 * std::log10(0.7), 0.001);
}

TEST_F(ResponseRunTest, LowFrequenciesJoinTheBuffersOfABurstAndAddBursts) {
    // 10 periods of 10 Hz: a burst's two joined buffers hold 3 whole
    // periods, so the point takes four bursts.
    QSignalSpy measured(&run, &ResponseRun::pointMeasured);
    ResponseSettings s;
    s.plan = {10};
    s.settleSeconds = 0;
    s.periods = 10;
    ASSERT_TRUE(run.start(s));
    At(3);
    for (int burst = 0; burst < 4; ++burst) {
        EXPECT_EQ(measured.count(), 0) << burst;
        run.burstStarted();
        // Contiguous: the second buffer goes on where the first ended.
        Deliver(Buffer(10, 0.5, -20, 37.0 * burst));
        Deliver(Buffer(10, 0.5, -20, 37.0 * burst + 360.0 * 10 * 8000 / 44100));
        Settle();
    }
    ASSERT_EQ(measured.count(), 1);
    EXPECT_NEAR(measured[0][1].value<ResponsePoint>().phaseDeg, -20, 0.01);
}

TEST_F(ResponseRunTest, StopGivesTheOutputBackAndSaysSo) {
    QSignalSpy finished(&run, &ResponseRun::finished);
    ResponseSettings s;
    s.plan = {100, 200, 300};
    ASSERT_TRUE(run.start(s));
    EXPECT_FALSE(run.start(s));
    EXPECT_NE(host.tone, nullptr);
    run.stop();
    Settle();
    EXPECT_EQ(host.tone, nullptr);
    EXPECT_FALSE(run.running());
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished[0][0].value<RunEnd>(), RunEnd::Stopped);
    // Buffers after the end change nothing.
    run.burstStarted();
    Deliver(Buffer(100, 1, 0));
    EXPECT_TRUE(run.points().empty());
    EXPECT_FALSE(run.start(ResponseSettings{}));
}

TEST_F(ResponseRunTest, TimeLeftCountsEveryPointToCome) {
    ResponseSettings s;
    s.plan = {1000, 2000, 3000};
    s.settleSeconds = 0.2;
    ASSERT_TRUE(run.start(s));
    // First point: 2.1 s + 0.2 s, then a buffer and a half; the others
    // 0.5 s + 0.2 s and a buffer and a half each.
    const double buffer = 1.5 * kBufferSeconds;
    EXPECT_NEAR(run.secondsLeft(), 2.3 + buffer + 2 * (0.7 + buffer), 1e-9);
    At(1.0);
    EXPECT_NEAR(run.secondsLeft(), 1.3 + buffer + 2 * (0.7 + buffer), 1e-9);
}

} // namespace
