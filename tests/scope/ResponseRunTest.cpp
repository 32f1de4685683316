#include "ResponseRun.h"
#include "BurstRecorder.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

namespace {

using namespace duoscope;

constexpr double kRate = 44100;
constexpr int kFrames = 8000;

class FakeHost final : public ResponseHost {
public:
    bool playRunTone(bool on) override {
        playing = on;
        ++switches;
        return true;
    }
    void toneChanged(double hz, std::int32_t amplitude) override {
        changes.push_back({hz, amplitude});
    }
    std::optional<std::int64_t> inputAgeFrames() const override { return age; }
    Calibration calibration() const override { return {2, 2}; }

    bool playing = false;
    int switches = 0;
    std::optional<std::int64_t> age;
    std::vector<std::pair<double, std::int32_t>> changes;
};

// L against R at a moment: its gain and phase in degrees.
struct Path {
    double gain;
    double phaseDeg;
};

class ResponseRunTest : public ::testing::Test {
protected:
    void At(double seconds) { nanos = static_cast<std::int64_t>(std::llround(seconds * 1e9)); }
    double Now() const { return nanos * 1e-9; }
    // The output asks for its next block now, `queued` frames ahead of it.
    std::vector<std::int16_t> Fill(std::int64_t queued) {
        std::vector<std::int16_t> block(22050, 77);
        int size = 44100;
        run.fillTone(block.data(), size, queued);
        block.resize(static_cast<std::size_t>(size / 2));
        return block;
    }
    // A burst starts now; its first frame was recorded now.
    void Burst() {
        run.burstStarted();
        burstAt = Now();
        burstFrames = 0;
    }
    // The burst's next buffer: R a sine of `hz`, L through `path` at the
    // moment each frame was recorded.
    void Deliver(double hz, const std::function<Path(double)>& path) {
        std::vector<std::int16_t> b(2 * kFrames);
        for (int n = 0; n < kFrames; ++n) {
            const double t = burstAt + static_cast<double>(burstFrames + n) / kRate;
            const double w = 2 * std::numbers::pi * hz * t;
            const Path p = path(t);
            b[2 * n] = static_cast<std::int16_t>(std::lround(9000 * std::sin(w)));
            b[2 * n + 1] = static_cast<std::int16_t>(
                std::lround(9000 * p.gain * std::sin(w + p.phaseDeg * std::numbers::pi / 180)));
        }
        burstFrames += kFrames;
        run.bufferFilled(b.data(), static_cast<int>(b.size() * 2));
    }
    // The measured part of a point first heard at `heard`.
    std::pair<double, double> Window(double hz, double heard) const {
        const PointTiming t = run.timing(hz);
        return {heard + t.windowStart(), heard + t.windowEnd()};
    }
    void Settle() { QCoreApplication::processEvents(); }
    // A run of one point at 1000 Hz whose first block is heard at 0; L
    // shows 0.7 at 10° within the point's part and something far off
    // outside it.
    std::function<Path(double)> StartOnePoint(double settleSeconds) {
        ResponseSettings s;
        s.plan = {1000};
        s.autoSettle = false;
        s.settleSeconds = settleSeconds;
        EXPECT_TRUE(run.start(s));
        At(0);
        Fill(0);
        const auto [from, to] = Window(1000, 0);
        return [from, to](double t) { return t >= from && t < to ? Path{0.7, 10} : Path{3, 170}; };
    }

    std::int64_t nanos = 0;
    FakeHost host;
    ResponseRun run{host, [this] { return nanos; }};
    double burstAt = 0;
    std::int64_t burstFrames = 0;
};

TEST_F(ResponseRunTest, PlaysThePlanWithoutABreakAndMeasuresOnlyEachPointsPart) {
    QSignalSpy measured(&run, &ResponseRun::pointMeasured);
    QSignalSpy started(&run, &ResponseRun::pointStarted);
    ResponseSettings s;
    s.plan = {100, 233};
    s.autoSettle = false;
    s.settleSeconds = 0.3;
    s.amplitude = 9000;
    ASSERT_TRUE(run.start(s));
    EXPECT_TRUE(host.playing);

    // The output: one sine whose frequency changes after the first point's
    // samples, its phase going on.
    At(1.0);
    const std::int64_t first = run.timing(100).toneSamples;
    std::vector<std::int16_t> out;
    while (static_cast<std::int64_t>(out.size()) < first + 4410) {
        // Filled at once, each block behind the ones before.
        const auto block = Fill(2205 + static_cast<std::int64_t>(out.size()));
        ASSERT_EQ(block.size(), 4410u);
        out.insert(out.end(), block.begin(), block.end());
    }
    for (std::size_t n = 0; n < out.size(); ++n) {
        const auto i = static_cast<std::int64_t>(n);
        const double turns =
            i < first ? 100.0 * i / kRate : 100.0 * first / kRate + 233.0 * (i - first) / kRate;
        ASSERT_LE(std::fabs(out[n] - 9000 * std::sin(2 * std::numbers::pi * turns)), 0.5 + 1e-6)
            << n;
    }
    ASSERT_EQ(host.changes.size(), 2u);
    EXPECT_EQ(host.changes[1], (std::pair<double, std::int32_t>{233, 9000}));
    Settle();
    EXPECT_EQ(started.count(), 2);

    // The first block was heard 2205 frames after its fill.
    const double heard0 = 1.0 + 2205 / kRate;
    const double heard1 = heard0 + static_cast<double>(first) / kRate;
    const auto [from0, to0] = Window(100, heard0);
    const auto [from1, to1] = Window(233, heard1);
    EXPECT_LE(to0, heard1 - ResponseRun::kGuardSeconds + 1e-9);
    // What L shows outside a point's part is far off: a single frame of it
    // would move the result.
    const auto path = [&](double t) {
        if (t >= from0 && t < to0)
            return Path{0.5, -30};
        if (t >= from1 && t < to1)
            return Path{0.25, 45};
        return Path{3, 170};
    };
    At(heard0 - 0.05);
    Burst();
    for (int i = 0; i < 6 && run.running(); ++i) {
        const double hz = burstAt + (burstFrames + kFrames / 2) / kRate < heard1 ? 100 : 233;
        Deliver(hz, path);
    }
    Settle();
    ASSERT_EQ(measured.count(), 2);
    const auto p0 = measured[0][1].value<ResponsePoint>();
    const auto p1 = measured[1][1].value<ResponsePoint>();
    EXPECT_EQ(p0.hz, 100);
    EXPECT_NEAR(p0.gainDb, 20 * std::log10(0.5), 2e-4);
    EXPECT_NEAR(p0.phaseDeg, -30, 0.005);
    EXPECT_NEAR(p0.rightMv, 9000.0, 0.5); // peak × factor ÷ 2
    EXPECT_EQ(p1.hz, 233);
    EXPECT_NEAR(p1.gainDb, 20 * std::log10(0.25), 2e-4);
    EXPECT_NEAR(p1.phaseDeg, 45, 0.005);
    // Whole periods: 10 of 100 Hz, and 24 of 233 Hz for the tenth of a second.
    EXPECT_NEAR(run.measuredSeconds(), 0.1 + 24 / 233.0, 2 / kRate);
    EXPECT_FALSE(run.running());
    EXPECT_FALSE(host.playing);
}

TEST_F(ResponseRunTest, TheInputsWordOnWhenABurstBeganCounts) {
    // A burst whose first buffer the input says began 10 ms before the
    // burst's start must not give its first frames to the point.
    QSignalSpy measured(&run, &ResponseRun::pointMeasured);
    const auto path = StartOnePoint(0);
    At(Window(1000, 0).first);
    Burst();
    burstAt -= 0.01;
    At(burstAt + kFrames / kRate);
    host.age = kFrames;
    Deliver(1000, path);
    Settle();
    ASSERT_EQ(measured.count(), 1);
    EXPECT_NEAR(measured[0][1].value<ResponsePoint>().gainDb, 20 * std::log10(0.7), 2e-4);
}

TEST_F(ResponseRunTest, FramesLostOnTheWayDoNotShiftTheOnesAfterThem) {
    // The input lost 50 ms between two buffers of a burst and says so: the
    // second buffer's frames are not those that followed the first.
    QSignalSpy measured(&run, &ResponseRun::pointMeasured);
    const auto path = StartOnePoint(0.2);
    Burst();
    At(kFrames / kRate);
    host.age = kFrames;
    Deliver(1000, path);
    burstAt += 0.05;
    At(burstAt + 2 * kFrames / kRate);
    Deliver(1000, path);
    Settle();
    ASSERT_EQ(measured.count(), 1);
    EXPECT_NEAR(measured[0][1].value<ResponsePoint>().gainDb, 20 * std::log10(0.7), 2e-4);
}

TEST_F(ResponseRunTest, ABreakInTheRecordingPlaysThePointAgainAndKeepsTheOrder) {
    QSignalSpy measured(&run, &ResponseRun::pointMeasured);
    ResponseSettings s;
    s.plan = {1000, 2000, 3000};
    s.autoSettle = false;
    s.settleSeconds = 0;
    ASSERT_TRUE(run.start(s));
    // Blocks filled as they are heard: sample i is heard at i / F.
    int blocks = 0;
    const auto fillUpTo = [&](double seconds) {
        for (; blocks * 0.1 < seconds; ++blocks) {
            At(blocks * 0.1);
            Fill(0);
        }
    };
    const double second = run.timing(1000).toneSamples / kRate;
    const double third = second + run.timing(2000).toneSamples / kRate;
    const double end = third + run.timing(3000).toneSamples / kRate;
    fillUpTo(end - 0.1);
    ASSERT_EQ(host.changes.size(), 3u);
    const auto gain = [](double) { return Path{0.5, 0}; };
    At(0);
    Burst();
    Deliver(1000, gain);
    ASSERT_LT(kFrames / kRate, second + run.timing(2000).windowStart());
    // A break that swallows the second point's part, then the third's.
    At(third - 0.01);
    Burst();
    Deliver(3000, gain);
    Settle();
    ASSERT_EQ(measured.count(), 1); // 3000 is in, but waits for 2000
    EXPECT_EQ(run.index(), 1);
    // The output goes back to 2000 Hz after the last point.
    fillUpTo(end + 0.1);
    ASSERT_EQ(host.changes.size(), 4u);
    EXPECT_EQ(host.changes[3].first, 2000);
    for (int i = 0; i < 3 && run.running(); ++i)
        Deliver(2000, gain);
    Settle();
    ASSERT_EQ(measured.count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(measured[i][0].toInt(), i);
        const auto p = measured[i][1].value<ResponsePoint>();
        EXPECT_EQ(p.hz, s.plan[static_cast<std::size_t>(i)]);
        EXPECT_NEAR(p.gainDb, 20 * std::log10(0.5), 2e-4);
    }
    EXPECT_FALSE(run.running());
}

TEST_F(ResponseRunTest, AGapInTheOutputPlaysThePointAgain) {
    // The output ran dry in the middle of the first point (the program
    // stood still): the rest of it is heard 60 ms later than its start
    // foretold, and what the input took for its part may not be.
    QSignalSpy measured(&run, &ResponseRun::pointMeasured);
    ResponseSettings s;
    s.plan = {1000, 2000};
    s.autoSettle = false;
    s.settleSeconds = 0;
    ASSERT_TRUE(run.start(s));
    At(0);
    Fill(0);
    At(0.1);
    Fill(0.06 * kRate);
    int blocks = 2;
    const auto fillUpTo = [&](double seconds) {
        for (; blocks * 0.1 < seconds; ++blocks) {
            At(blocks * 0.1);
            Fill(0.06 * kRate);
        }
    };
    fillUpTo(0.6);
    ASSERT_EQ(host.changes.size(), 2u);
    const auto gain = [](double) { return Path{0.5, 0}; };
    At(0);
    Burst();
    Deliver(1000, gain);
    Settle();
    EXPECT_EQ(measured.count(), 0);
    EXPECT_EQ(run.index(), 1);
    fillUpTo(1.0);
    ASSERT_EQ(host.changes.size(), 3u);
    EXPECT_EQ(host.changes[2].first, 1000);
    for (int i = 0; i < 5 && run.running(); ++i)
        Deliver(burstAt + burstFrames / kRate < 0.6 ? 2000 : 1000, gain);
    Settle();
    ASSERT_EQ(measured.count(), 2);
    EXPECT_EQ(measured[0][1].value<ResponsePoint>().hz, 1000);
    EXPECT_EQ(measured[1][1].value<ResponsePoint>().hz, 2000);
}

TEST_F(ResponseRunTest, RecordsWithoutABreakWhileItRunsAndStopGivesTheOutputBack) {
    QSignalSpy finished(&run, &ResponseRun::finished);
    ResponseSettings s;
    s.plan = {100, 200, 300};
    EXPECT_FALSE(run.keepRecording());
    ASSERT_TRUE(run.start(s));
    EXPECT_FALSE(run.start(s));
    Burst();
    Deliver(100, [](double) { return Path{1, 0}; });
    EXPECT_TRUE(run.keepRecording());
    // A long burst begins anew, so that its frames keep the clock's time.
    while (burstFrames < static_cast<std::int64_t>(ResponseRun::kBurstSeconds * kRate))
        Deliver(100, [](double) { return Path{1, 0}; });
    EXPECT_FALSE(run.keepRecording());
    Burst();
    EXPECT_TRUE(run.keepRecording());
    run.stop();
    Settle();
    EXPECT_FALSE(host.playing);
    EXPECT_FALSE(run.running());
    EXPECT_FALSE(run.keepRecording());
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished[0][0].value<RunEnd>(), RunEnd::Stopped);
    // Buffers after the end change nothing.
    Deliver(100, [](double) { return Path{1, 0}; });
    EXPECT_TRUE(run.points().empty());
    EXPECT_FALSE(run.start(ResponseSettings{}));
}

TEST_F(ResponseRunTest, TimeLeftCountsEveryPointToCome) {
    ResponseSettings s;
    s.plan = {1000, 2000, 3000};
    s.autoSettle = false;
    s.settleSeconds = 0.2;
    ASSERT_TRUE(run.start(s));
    double tones = 0;
    for (const double hz : s.plan)
        tones += static_cast<double>(run.timing(hz).toneSamples) / kRate;
    const double buffer = kFrames / kRate / 2;
    // Before the first block: what the output still holds, about 0.6 s.
    EXPECT_NEAR(run.secondsLeft(), 0.6 + tones + buffer, 1e-9);
    At(1.0);
    Fill(4410); // heard at 1.1 s
    EXPECT_NEAR(run.secondsLeft(), 0.1 + tones + buffer, 1e-9);
    At(1.5);
    EXPECT_NEAR(run.secondsLeft(), tones - 0.4 + buffer, 1e-9);
}

} // namespace
