// The run's own decisions, on the loopback's virtual circuits and a clock
// the test moves: it measures a point again until it has settled, marks one
// that never does, marks an overloaded input and measures it again lower,
// and adds points near its results.
#include "BenchSettings.h"
#include "CircuitMenu.h"
#include "LoopbackAudio.h"
#include "OverloadedPoints.h"
#include "ResponseCommand.h"
#include "ResponseRun.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <variant>
#include <vector>

namespace {

using namespace duoscope;

class RunOnCircuit : public ::testing::Test {
protected:
    void Connect(const char* loopback) {
        const auto bench = ParseBenchSettings(loopback);
        ASSERT_TRUE(std::holds_alternative<BenchSettings>(bench)) << loopback;
        ConnectBench(cable, std::get<BenchSettings>(bench));
        circuit = std::get<BenchSettings>(bench).circuit;
        ASSERT_TRUE(instrument.startOutput());
    }
    // Until the run ends, 10 ms at a time; false after `seconds`.
    bool Finish(double seconds) {
        for (int i = 0; i < seconds * 100 && run.running(); ++i) {
            now += 10'000'000;
            cable.advance();
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        return !run.running();
    }
    double Db(const ResponsePoint& p) const {
        return p.gainDb - 20 * std::log10(std::abs(AnalogResponse(circuit, p.hz)) *
                                          kStartLeftRmsFactor / kStartRightRmsFactor);
    }

    std::int64_t now = 0;
    NanoClock clock{[this] { return now; }};
    LoopbackAudio cable{clock};
    HeadlessInstrument instrument{cable.recorder(), cable.player()};
    ResponseRun run{instrument, clock};
    Circuit circuit;
    QSignalSpy started{&run, &ResponseRun::pointStarted};
    QSignalSpy measured{&run, &ResponseRun::pointMeasured};

    // One point at 100 Hz on `loopback`, nothing added, settling
    // automatically.
    ResponsePoint MeasureAt100Hz(const char* loopback) {
        Connect(loopback);
        ResponseSettings s;
        s.plan = {100};
        s.refine = false;
        EXPECT_TRUE(run.start(s));
        EXPECT_TRUE(Finish(30));
        EXPECT_EQ(run.points().size(), 1u);
        return run.points().empty() ? ResponsePoint{} : run.points()[0];
    }

    void SetUp() override { instrument.setRun(&run); }
};

// Q 50 at its resonance, 100 Hz, takes about 1.1 s to 0.01 dB: its first
// windows disagree, and it is played again with twice the time, then twice
// again, until two windows agree; the result lies on the formula.
TEST_F(RunOnCircuit, AutomaticSettlingPlaysAPointAgainUntilItHasSettled) {
    const ResponsePoint p = MeasureAt100Hz("rlc-r,R=12.566,L=1,C=2.533u");
    EXPECT_FALSE(p.unsettled);
    EXPECT_NEAR(Db(p), 0, 0.05);
    // Played at least three times: 0.2, 0.4 and 0.8 s of windows.
    EXPECT_GE(started.count(), 3);
    EXPECT_GE(run.settlingSeconds(), 0.2 + 0.4);
    const PointTiming first = run.timing(100);
    EXPECT_EQ(first.settleSeconds, 0);
    EXPECT_NEAR(first.measureSeconds, 0.2, 0.001);
}

// Q 628 rings for seconds: after at most 4 s of settling and windows the
// point counts with what it has, marked, its uncertainty holding the change.
TEST_F(RunOnCircuit, APointThatNeverSettlesIsMarked) {
    const ResponsePoint p = MeasureAt100Hz("rlc-r,R=1,L=1,C=2.533u");
    EXPECT_TRUE(p.unsettled);
    // Its windows changed by more than 0.01 dB: u beyond the noise's.
    EXPECT_GT(p.gainUncertaintyDb, 0.01 / 2);
    // 0.2, 0.4, 0.8, 1.6 and 3.2 s of windows: the next would pass 4 s.
    EXPECT_EQ(started.count(), 5);
}

// Q 31.6 across C at the default amplitude clips at its peak: marked, and
// measured again at the amplitude that puts it at half of full scale, it
// lies on the formula, marked repeated; the other points stay.
TEST_F(RunOnCircuit, AnOverloadedPointIsMeasuredAgainLower) {
    Connect("rlc-c,R=10");
    ResponseSettings s;
    s.plan = {200, 503};
    s.refine = false;
    ASSERT_TRUE(run.start(s));
    ASSERT_TRUE(Finish(10));
    ASSERT_EQ(run.points().size(), 2u);
    EXPECT_FALSE(run.points()[0].overloaded);
    ASSERT_TRUE(run.points()[1].overloaded);
    EXPECT_GT(std::fabs(Db(run.points()[1])), 3); // far off the curve
    // The clipped share tells the peak: about 31.6 × 9000 counts.
    EXPECT_NEAR(run.points()[1].overloadPeakCounts, 9000 * std::abs(AnalogResponse(circuit, 503)),
                0.1 * 9000 * 31.6);
    const std::int32_t lower = AmplitudeForOverloaded(run.points(), s.amplitude);
    EXPECT_NEAR(lower, 9000 * 16383.5 / (9000 * 31.6), 60);
    const ResponsePoint kept = run.points()[0];
    ASSERT_TRUE(run.remeasureOverloaded(lower));
    EXPECT_FALSE(run.remeasureOverloaded(lower)); // one at a time
    ASSERT_TRUE(Finish(10));
    EXPECT_EQ(run.repeatAmplitude(), lower);
    ASSERT_EQ(run.points().size(), 2u);
    EXPECT_EQ(run.points()[0].gainDb, kept.gainDb);
    const ResponsePoint again = run.points()[1];
    EXPECT_FALSE(again.overloaded);
    EXPECT_TRUE(again.repeated);
    EXPECT_NEAR(Db(again), 0, 0.05);
    EXPECT_FALSE(run.remeasureOverloaded(lower)); // none left
}

// Points are added near the maximum and the -3 dB points: reported after
// the plan's with their own indices, in fractions of a hertz, marked, and
// in the points' order of frequency.
TEST_F(RunOnCircuit, AddedPointsLieNearTheResults) {
    Connect("rlc-r,R=10");
    ResponseSettings s;
    for (const double hz : {200.0, 317.0, 502.0, 796.0, 1262.0})
        s.plan.push_back(hz);
    ASSERT_TRUE(run.start(s));
    ASSERT_TRUE(Finish(20));
    std::vector<double> added;
    for (const QList<QVariant>& signal : measured) {
        const auto p = signal[1].value<ResponsePoint>();
        EXPECT_EQ(p.added, signal[0].toInt() >= 5) << p.hz;
        if (p.added)
            added.push_back(p.hz);
    }
    // At f0 = 503.29 Hz and at 495.40 and 511.31 Hz, within 0.05 %.
    ASSERT_GE(added.size(), 3u);
    EXPECT_LE(added.size(), 12u);
    for (const double target : {503.2921, 495.3971, 511.3131})
        EXPECT_TRUE(std::any_of(added.begin(), added.end(), [&](double hz) {
            return std::fabs(hz / target - 1) < 5e-4;
        })) << target;
    EXPECT_EQ(run.pointCount(), 5 + static_cast<int>(added.size()));
    EXPECT_TRUE(
        std::is_sorted(run.points().begin(), run.points().end(),
                       [](const ResponsePoint& a, const ResponsePoint& b) { return a.hz < b.hz; }));
}

} // namespace
