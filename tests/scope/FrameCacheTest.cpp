#include "FrameCache.h"
#include "Capture.h"
#include "Signals.h"
#include "Trigger.h"
#include "VoltageRanges.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

using namespace duoscope;

namespace {

using Samples = std::vector<std::int16_t>;

Samples Constant(std::int16_t v) {
    return Samples(8000, v);
}

// Two scopes given the same blocks and settings: one measures and searches
// its trigger in every frame, the other through the cache. After every
// pass the two must agree in every readout and in everything they keep.
class FrameCacheTest : public ::testing::Test {
protected:
    void Deliver(const Samples& right, const Samples& left) {
        const Samples v = testsignals::Stereo(right, left);
        for (ScopeState* s : {plain.get(), cached.get()})
            AudioIn1BufferFilled(*s, v.data(), static_cast<int>(2 * v.size()));
    }
    void Set(const std::function<void(ScopeState&)>& change) {
        change(*plain);
        change(*cached);
    }

    // A frame's measurements and trigger search, as the window runs them.
    void Frame(int trigItem = kTriggerAutomatic, int item9 = kRangeBoxAutomatic,
               int item10 = kRangeBoxAutomatic) {
        FrameReadouts p, c;
        MeasureFrame(*plain, item9, item10, p);
        const TriggerChannel channel = PickTriggerChannel(*plain, trigItem);
        const std::uint16_t window = FindTrigger(*plain, channel);
        const FrameTrigger trigger = cache.MeasureFrame(*cached, item9, item10, trigItem, c);
        EXPECT_EQ(trigger.channel, channel);
        EXPECT_EQ(trigger.window, window);
        ExpectSameReadouts(p, c);
        ExpectSameState();
        computed.push_back(cache.computed());
    }
    // A single sweep's pass.
    void Readouts() {
        FrameReadouts p, c;
        MeasureReadouts(*plain, p);
        cache.MeasureReadouts(*cached, c);
        ExpectSameReadouts(p, c);
        ExpectSameState();
    }

    void ExpectSameReadouts(const FrameReadouts& p, const FrameReadouts& c) {
        EXPECT_STREQ(c.leftLevel.text, p.leftLevel.text);
        EXPECT_STREQ(c.peaks.text, p.peaks.text);
        EXPECT_STREQ(c.leftFrequency.text, p.leftFrequency.text);
        EXPECT_STREQ(c.rightLevel.text, p.rightLevel.text);
        EXPECT_STREQ(c.rightFrequency.text, p.rightFrequency.text);
        EXPECT_EQ(c.leftPanel, p.leftPanel);
        EXPECT_EQ(c.rightPanel, p.rightPanel);
        EXPECT_EQ(c.leftRange.changed, p.leftRange.changed);
        EXPECT_EQ(c.rightRange.changed, p.rightRange.changed);
        EXPECT_EQ(c.leftRange.topLabel, p.leftRange.topLabel);
        EXPECT_EQ(c.rightRange.bottomLabel, p.rightRange.bottomLabel);
    }
    // The first entry at which two arrays differ, or -1.
    template <class A> static long FirstDifference(const A& a, const A& b) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i])
                return static_cast<long>(i);
        return -1;
    }
    void ExpectSameState() {
        SCOPED_TRACE(testing::Message() << "pass " << ++passes);
        const ScopeState &p = *plain, &c = *cached;
        EXPECT_EQ(FirstDifference(c.LeftSamples, p.LeftSamples), -1);
        EXPECT_EQ(FirstDifference(c.RightSamples, p.RightSamples), -1);
        EXPECT_EQ(FirstDifference(c.LeftSmooth, p.LeftSmooth), -1);
        EXPECT_EQ(FirstDifference(c.RightSmooth, p.RightSmooth), -1);
        EXPECT_EQ(FirstDifference(c.LeftSumSq, p.LeftSumSq), -1);
        EXPECT_EQ(FirstDifference(c.RightSumSq, p.RightSumSq), -1);
        EXPECT_EQ(c.LeftPeak, p.LeftPeak);
        EXPECT_EQ(c.RightPeak, p.RightPeak);
        EXPECT_EQ(c.LeftRms, p.LeftRms);
        EXPECT_EQ(c.RightRms, p.RightRms);
        EXPECT_EQ(c.LeftFreq, p.LeftFreq);
        EXPECT_EQ(c.RightFreq, p.RightFreq);
        EXPECT_EQ(c.LeftMeasFreq, p.LeftMeasFreq);
        EXPECT_EQ(c.RightMeasFreq, p.RightMeasFreq);
        EXPECT_EQ(c.LeftSignStart, p.LeftSignStart);
        EXPECT_EQ(c.RightSignStart, p.RightSignStart);
        EXPECT_EQ(c.LeftTrigger, p.LeftTrigger);
        EXPECT_EQ(c.RightTrigger, p.RightTrigger);
        EXPECT_EQ(c.LeftRange, p.LeftRange);
        EXPECT_EQ(c.RightRange, p.RightRange);
        EXPECT_EQ(c.LeftRangeFactor, p.LeftRangeFactor);
        EXPECT_EQ(c.RightScaleStep, p.RightScaleStep);
    }

    std::unique_ptr<ScopeState> plain = std::make_unique<ScopeState>();
    std::unique_ptr<ScopeState> cached = std::make_unique<ScopeState>();
    FrameCache cache;
    // Per frame: whether the cache measured or searched.
    std::vector<bool> computed;
    int passes = 0;
};

// No positive sample: a first negative one of `first` at `at`, and a
// larger one later, soon enough to cut short the half-wave passes'
// envelope of the first (`cut`) or not.
Samples NoPositive(int at, std::int16_t first, bool cut = true) {
    Samples v(8000);
    v[static_cast<std::size_t>(at)] = first;
    v[cut ? 30 : 1000] = -1000;
    return v;
}

// Blocks that trigger left and right, none at all, without a negative or a
// positive sample, slow and loud ones, and blocks that begin as the block
// before them did; between them each setting that the passes read changes
// on its own: the generator's frequency shown, the trigger's source, a
// single sweep, a range chosen by hand, what the optimum's reset sets.
TEST_F(FrameCacheTest, PassesThatStandInLeaveWhatMeasuringWouldLeave) {
    using testsignals::Sine;
    Samples louderTail = Sine(1000, 2000, 8000);
    for (std::size_t i = 4000; i < louderTail.size(); ++i)
        louderTail[i] = static_cast<std::int16_t>(louderTail[i] * 11 / 10);
    const Samples weak = Sine(300, 500, 8000);
    const struct {
        Samples right, left;
    } blocks[] = {
        {Sine(1000, 1500, 8000, 1.0), Sine(1000, 2000, 8000)},
        {Sine(440, 9000, 8000), Sine(440, 1000, 8000, 2.0)},
        {Constant(0), Constant(0)},
        {Sine(300, 3000, 8000), Constant(-500)},
        {Constant(0), Constant(700)},
        {Sine(50, 9000, 8000), Sine(50, 9000, 8000, 0.5)},
        {Sine(1000, 30000, 8000), Sine(1000, 30000, 8000)},
        {Sine(2600, 5000, 8000), Sine(97, 12000, 8000)},
        {weak, NoPositive(5, -800)},
    };
    const auto twice = [this](const std::function<void(ScopeState&)>& change) {
        Set(change);
        Frame();
        Frame();
    };
    for (const auto& block : blocks) {
        Deliver(block.right, block.left);
        for (int i = 0; i < 4; ++i)
            Frame();
        twice([](ScopeState& s) { s.FreqFromGenerator = 1; });
        twice([](ScopeState& s) { s.Gen1Freq = 1001; });
        twice([](ScopeState& s) { s.Gen1Freq = 2501; });
        twice([](ScopeState& s) { s.FreqFromGenerator = 0; });
        for (int trigItem : {kTriggerFromLeft, kTriggerFromRight, -1, kTriggerAutomatic})
            for (int i = 0; i < 3; ++i)
                Frame(trigItem);
        for (int i = 0; i < 3; ++i)
            Readouts();
        Frame();
        Frame();
        constexpr int kItems[] = {kRangeBoxAutomatic, 3, 3, 1, 1, kRangeBoxAutomatic};
        Set([](ScopeState& s) { s.AutoRangeLeft = 0; });
        for (int item9 : kItems)
            Frame(kTriggerAutomatic, item9);
        twice([](ScopeState& s) { s.AutoRangeLeft = 1; });
        Set([](ScopeState& s) { s.AutoRangeRight = 0; });
        for (int item10 : kItems)
            Frame(kTriggerAutomatic, kRangeBoxAutomatic, item10);
        twice([](ScopeState& s) { s.AutoRangeRight = 1; });
        // What the optimum's reset sets, one at a time and without a block.
        twice([](ScopeState& s) { s.CaptureCount = kInputBufferBytes; });
        twice([](ScopeState& s) { s.LeftRmsFactor = 0.02644596; });
        twice([](ScopeState& s) { s.RightRmsFactor = 0.035; });
        twice([](ScopeState& s) { s.RightSignStart = 1; });
        twice([](ScopeState& s) { s.LeftFreq = s.RightFreq = 40.0; });
        twice([](ScopeState& s) { ResetRanges(s); });
        Set([](ScopeState& s) {
            s.LeftRmsFactor = kStartLeftRmsFactor;
            s.RightRmsFactor = kStartRightRmsFactor;
        });
    }
    // Blocks that begin as the one before, back to back: a louder tail, no
    // positive sample on the trigger's channel with the first negative one
    // elsewhere, or larger.
    const struct {
        Samples right, left;
    } following[] = {
        {Sine(1000, 2000, 8000), Sine(1000, 2000, 8000)},
        {louderTail, louderTail},
        {weak, NoPositive(9, -800)},
        {weak, NoPositive(5, -800)},
        {weak, NoPositive(5, -800, false)},
        {weak, NoPositive(5, -900, false)},
        {NoPositive(9, -800), weak},
        {NoPositive(5, -800), weak},
        {NoPositive(5, -800, false), weak},
        {NoPositive(5, -900, false), weak},
    };
    for (const auto& block : following) {
        Deliver(block.right, block.left);
        for (int i = 0; i < 4; ++i)
            Frame();
    }
}

// From the third frame of a block on nothing is measured or searched again,
// until something the passes read changes.
TEST_F(FrameCacheTest, TheFramesOfAShownBlockComputeOnlyAtItsStart) {
    Deliver(testsignals::Sine(1000, 1500, 8000, 1.0), testsignals::Sine(1000, 2000, 8000));
    for (int i = 0; i < 6; ++i)
        Frame();
    Set([](ScopeState& s) { s.LeftRmsFactor = 0.05; });
    for (int i = 0; i < 4; ++i)
        Frame();
    Deliver(testsignals::Sine(440, 1500, 8000), testsignals::Sine(440, 2000, 8000));
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(computed, (std::vector<bool>{true, true, false, false, false, false, //
                                           true, false, false, false,              //
                                           true, true, false, false}));
}

} // namespace
