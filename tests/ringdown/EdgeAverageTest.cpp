// The excitation, and the edges found and averaged to the sample: in a
// square wave's fold, by the reference or without one, and single steps
// around the moment they are heard.
#include "EdgeAverage.h"
#include "SquareWave.h"
#include "StepCapture.h"
#include "StretchFold.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace duoscope;

TEST(SquareWave, StepsEveryHalfPeriodAndCarriesItAcrossBlocks) {
    EXPECT_EQ(SquareWave::HalfPeriodFor(10), 2205);
    EXPECT_EQ(SquareWave::HalfPeriodFor(100), 221); // 220.5 rounds away from zero
    EXPECT_EQ(SquareWave::HalfPeriodFor(1), 22050);
    SquareWave wave;
    wave.setSquare(3, 1000);
    std::vector<std::int16_t> out(5);
    wave.fill(out.data(), 5);
    EXPECT_EQ(out, (std::vector<std::int16_t>{-1000, -1000, -1000, 1000, 1000}));
    wave.fill(out.data(), 5);
    EXPECT_EQ(out, (std::vector<std::int16_t>{1000, -1000, -1000, -1000, 1000}));
    // Steps: the level moves at a block's start, on request only.
    wave.setSteps(500);
    EXPECT_FALSE(wave.fill(out.data(), 5).stepped);
    EXPECT_EQ(out[4], -500);
    wave.step();
    const SquareWave::Filled up = wave.fill(out.data(), 5);
    EXPECT_TRUE(up.stepped && up.rising);
    EXPECT_EQ(out, (std::vector<std::int16_t>(5, 500)));
    wave.step();
    EXPECT_FALSE(wave.fill(out.data(), 5).rising);
    EXPECT_EQ(out[0], -500);
}

// A stretch that begins `phase` samples into the period: the reference a
// square stepping up at bin `phase`, the measured channel a ring that
// starts there.
void Feed(StretchFold& fold, int period, int phase, int periods, int referenceSwing) {
    for (int i = 0; i < periods * period; ++i) {
        const int at = ((i - phase) % period + period) % period;
        const bool high = at < period / 2;
        const auto reference = static_cast<std::int16_t>(high ? referenceSwing : -referenceSwing);
        // A decay that rises after the edge: steepest at the edge itself.
        const int t = high ? at : at - period / 2;
        const double ring = 1000 * (1 - 2 * std::exp(-t / 5.0));
        fold.add(static_cast<std::int16_t>(high ? ring : -ring), reference);
    }
}

TEST(StretchFold, FindsTheRisingEdgeOnTheReferenceAndAlignsTheAverage) {
    StretchFold fold;
    fold.reset(100);
    Feed(fold, 100, 37, 1, 5000);
    EXPECT_FALSE(fold.risingEdge()); // one period is not enough
    fold.clear();
    Feed(fold, 100, 37, 4, 5000);
    const auto edge = fold.risingEdge();
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->bin, 37);
    EXPECT_FALSE(edge->fromMeasured);
    EdgeAverage average;
    average.reset(50);
    fold.addTo(average, edge->bin);
    EXPECT_EQ(average.risingEdges(), 4);
    EXPECT_EQ(average.fallingEdges(), 4);
    std::vector<double> rising;
    average.risingMeasured(rising);
    ASSERT_EQ(rising.size(), 50u);
    EXPECT_DOUBLE_EQ(rising[0], static_cast<std::int16_t>(1000 * (1 - 2.0)));
    EXPECT_DOUBLE_EQ(rising[10], static_cast<std::int16_t>(1000 * (1 - 2 * std::exp(-2.0))));
}

TEST(StretchFold, WithoutAReferenceTheMeasuredChannelsSteepestRise) {
    StretchFold fold;
    fold.reset(100);
    Feed(fold, 100, 80, 3, 10); // a reference that carries nothing
    const auto edge = fold.risingEdge();
    ASSERT_TRUE(edge);
    // A response that is continuous at the edge rises most a sample later:
    // without the reference the edge is only known that well.
    EXPECT_EQ(edge->bin, 81);
    EXPECT_TRUE(edge->fromMeasured);
}

TEST(StepCapture, FindsEachStepNearItsMomentToTheSample) {
    constexpr double kRate = 1000;
    StepCapture steps;
    steps.reset(50, 0.02, kRate); // ±20 samples around the moment told
    steps.begin(10.0);
    EdgeAverage average;
    average.reset(50);
    // The output says a rising step is heard at 10.1 s, a falling one at
    // 10.3 s; they come 7 and 12 samples later than that.
    steps.addStep(10.1, true);
    steps.addStep(10.3, false);
    for (int i = 0; i < 500; ++i) {
        const bool high = i >= 107 && i < 312;
        steps.add(static_cast<std::int16_t>(high ? 800 + i : -800 - i),
                  static_cast<std::int16_t>(high ? 3000 : -3000));
        if (i % 64 == 63)
            steps.process(average);
    }
    steps.process(average);
    EXPECT_EQ(steps.pending(), 0);
    EXPECT_EQ(average.risingEdges(), 1);
    EXPECT_EQ(average.fallingEdges(), 1);
    std::vector<double> rising;
    average.risingMeasured(rising);
    EXPECT_DOUBLE_EQ(rising[0], 800 + 107);
    EXPECT_DOUBLE_EQ(rising[49], 800 + 156);
}

} // namespace
