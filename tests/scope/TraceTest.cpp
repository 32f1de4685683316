/*
 * Checks the trigger search and the triggered drawing on synthetic samples in a fresh ScopeState.
 * The search finds a channel's first negative sample, smooths the negative half-waves from there
 * and returns a window start two samples before the smoothed signal next leaves zero. The drawing
 * puts that window on a Canvas, and the tests read back single pixels or count a colour. Each
 * frame first erases the traces kept from the frame before, so the on-screen copies in the state
 * link one draw call to the next, and several tests draw twice to see this.
 */
#include "Canvas.h"
#include "Traces.h"
#include "Trigger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace duoscope;

namespace {

// Whole pixel values are compared, so the constants carry the opaque alpha byte too. Yellow is the
// left trace, aqua the right, white the centre line and black the cleared ground.
constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kYellow = 0xFFFFFF00u;
constexpr QRgb kAqua = 0xFF00FFFFu;

struct TriggerSearchTest : ::testing::Test {
    // A lone first negative sample, then silence: the search starts behind it.
    void SetUp() override { s->LeftSamples[100] = -16; }
    std::unique_ptr<ScopeState> s = std::make_unique<ScopeState>();
};

struct TraceTest : ::testing::Test {
    // Tests that replace s in a loop call this again by hand. It must run before SquareWaves,
    // whose loop stops at CaptureCount, and it also wipes the pixels of the previous case.
    void SetUp() override {
        canvas.resize(794, 526);
        canvas.clear();
        s->CaptureCount = 16000;
        s->PointStep = 1;
        s->PointSpacing = 17.0;
    }
    // Left: +1000 for 100 samples, then -1000 for 100; right: the same with
    // 2000 and 200.
    void SquareWaves(int shift = 0) {
        for (int i = 0; i < s->CaptureCount; ++i) {
            // With no shift the first negative sample is 100 on the left and 200 on the right, and
            // the next falls to negative come at 300 and 600, which gives windows 298 and 598.
            s->LeftSamples[i] = (i + shift) % 200 < 100 ? 1000 : -1000;
            s->RightSamples[i] = (i + shift) % 400 < 200 ? 2000 : -2000;
        }
    }
    QRgb at(int x, int y) const { return canvas.picture().pixel(x, y); }
    int count(QRgb colour) const {
        const QImage& img = canvas.picture();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixel(x, y) == colour;
        return n;
    }
    std::unique_ptr<ScopeState> s = std::make_unique<ScopeState>();
    Canvas canvas;
};

} // namespace

// The window starts two samples before the first smoothed value below zero, so a crossing at 500
// gives 498. With no crossing up to sample 20000 the result is 19998, the same as for a crossing
// exactly at that limit.
TEST_F(TriggerSearchTest, FallingCrossingsAndTheSearchEnd) {
    const struct {
        const char* what;
        int at;     // first sample of the step
        int first;  // its value
        int then;   // the value of the samples after it
        int window; // expected window start
    } cases[] = {
        {"0 to -15", 500, -15, -15, 19998},
        {"0 to -16", 500, -16, -16, 498},
        {"-5 then -20", 500, -5, -20, 499},
        {"crossing checked last", 19999, -16, -16, 19997},
        {"crossing at the limit", 20000, -16, -16, 19998},
        {"crossing beyond the limit", 20001, -16, -16, 19998},
    };
    for (const auto& c : cases) {
        // A new state for each case keeps the steps and smoothed values of earlier cases out of
        // the search.
        auto fresh = std::make_unique<ScopeState>();
        fresh->LeftSamples[100] = -16;
        fresh->LeftSamples[c.at] = c.first;
        // The level is held because a small step may cross late or not at all. A sample counts for
        // a sixteenth, truncated toward zero: -15 gives 0 however long it lasts, while -5 gives 0
        // and the -20 after it gives -1, so that crossing is at 501 and the window at 499.
        for (int i = c.at + 1; i < c.at + 50; ++i)
            fresh->LeftSamples[i] = c.then;
        EXPECT_EQ(FindTrigger(*fresh, TriggerChannel::Left), c.window) << c.what;
        EXPECT_EQ(fresh->LeftTrigger, c.window) << c.what;
    }
}

TEST_F(TriggerSearchTest, NoNegativeSampleKeepsTheSignStart) {
    // The values run from 0 to 6, so no sample is negative; the sign start must then stay at 1 and
    // the window falls back to the end of the search.
    for (int i = 0; i < kArraySize; ++i)
        s->RightSamples[i] = i % 7;
    EXPECT_EQ(FindTrigger(*s, TriggerChannel::Right), 19998);
    EXPECT_EQ(s->RightSignStart, 1);
    EXPECT_EQ(s->RightTrigger, 19998);
}

TEST_F(TriggerSearchTest, SmoothingSeedsAtTheFirstNegativeAndTruncates) {
    for (int i = 500; i < 503; ++i)
        s->LeftSamples[i] = -1000;
    s->LeftSamples[503] = 0;
    FindFirstNegative(*s, TriggerChannel::Left);
    EXPECT_EQ(s->LeftSignStart, 100);
    EXPECT_EQ(s->LeftSmooth[100], -16);
    // Each negative sample gives old - old/16 + sample/16, cut toward zero before it is stored.
    // The stored -62, not -62.5, therefore feeds the next step: -62 + 3.875 - 62.5 = -120.625,
    // kept as -120.
    SmoothNegativeHalfWaves(*s, TriggerChannel::Left);
    // A sample that is not negative sets the smoothed value to zero at once. Plain decay from the
    // seed would leave -15 here.
    EXPECT_EQ(s->LeftSmooth[101], 0);
    EXPECT_EQ(s->LeftSmooth[500], -62);  // -62.5
    EXPECT_EQ(s->LeftSmooth[501], -120); // -62.5 - 62 + 3.875
    EXPECT_EQ(s->LeftSmooth[503], 0);
}

TEST_F(TriggerSearchTest, RightChannelUsesItsOwnArrays) {
    s->RightSamples[50] = -16;
    s->RightSamples[700] = -16;
    s->LeftSamples[500] = -16; // left would give 498
    EXPECT_EQ(FindTrigger(*s, TriggerChannel::Right), 698);
    EXPECT_EQ(s->RightTrigger, 698);
    EXPECT_EQ(s->RightSignStart, 50);
    // Still zero, so a search on the right channel stores nothing in the left one's trigger.
    EXPECT_EQ(s->LeftTrigger, 0);
}

// Point 1 is sample window + 1, the last one before the trigger channel's edge. For window 298
// that is sample 299: left +1000 gives row 263 + 89 = 352, right -2000 gives 263 - 178 = 85. A
// left factor of 0.25 shrinks 89 to 22 rows, hence 285 and 241.
TEST_F(TraceTest, TracesStandWhereTheSamplesPutThem) {
    // x(k) = 17k + 38; sample +1000 lies 89 pixels below the centre row.
    const struct {
        TriggerChannel trigger;
        double leftFactor;
        int window;
        int yellowAt55, aquaAt55;   // point 1
        int yellowAt100, aquaAt100; // on the flat stretch after point 2
    } cases[] = {
        {TriggerChannel::Left, 1.0, 298, 352, 85, 174, 85},
        {TriggerChannel::Right, 1.0, 598, 174, 441, 352, 85},
        {TriggerChannel::Left, 0.25, 298, 285, 85, 241, 85},
    };
    for (const auto& c : cases) {
        s = std::make_unique<ScopeState>();
        SetUp();
        SquareWaves();
        s->LeftRangeFactor = c.leftFactor;
        DrawTriggeredTraces(canvas, *s, c.trigger);
        const int window = c.trigger == TriggerChannel::Left ? s->LeftTrigger : s->RightTrigger;
        EXPECT_EQ(window, c.window);
        EXPECT_EQ(at(55, c.yellowAt55), kYellow) << c.window;
        EXPECT_EQ(at(55, c.aquaAt55), kAqua) << c.window;
        EXPECT_EQ(at(100, c.yellowAt100), kYellow) << c.window;
        EXPECT_EQ(at(100, c.aquaAt100), kAqua) << c.window;
        // The traces begin at point 1. Point 0, at x 38, has the same aqua level, so a line drawn
        // from it would colour this pixel.
        EXPECT_EQ(at(54, c.aquaAt55), kBlack) << c.window;

        // The first frame's erase runs along the centre row; the next one's
        // only where the traces were.
        EXPECT_EQ(at(700, 263), kBlack);
        // The samples are unchanged, so the second frame erases and redraws the same traces. The
        // centre line survives at column 700 because no edge of either wave crosses it there, and
        // it ends at column 788.
        DrawTriggeredTraces(canvas, *s, c.trigger);
        EXPECT_EQ(at(700, 263), kWhite);
        EXPECT_EQ(at(788, 263), kWhite);
        EXPECT_EQ(at(789, 263), kBlack);
        EXPECT_EQ(at(100, c.yellowAt100), kYellow) << c.window;
    }
}

TEST_F(TraceTest, NoTriggerDrawsFlatTracesOnTheCentreRow) {
    // An odd height puts the traces on the real-valued centre, rounded to
    // even, and the centre line on the row above.
    const struct { int height, traceRow, lineRow; } cases[] = {{526, 263, 263}, {527, 264, 263}};
    for (const auto& c : cases) {
        s = std::make_unique<ScopeState>();
        SetUp();
        canvas.resize(794, c.height);
        canvas.clear();
        for (int i = 0; i < s->CaptureCount; ++i)
            s->LeftSamples[i] = s->RightSamples[i] = 1000;
        // The fallback window 19998 lies beyond the 16000 captured samples, so the points drawn
        // are zero and not 1000. Both traces share one row and aqua covers yellow, which is why no
        // yellow is left; a drawn 1000 would show 89 rows lower.
        DrawTriggeredTraces(canvas, *s, TriggerChannel::Left);
        EXPECT_EQ(s->LeftTrigger, 19998);
        EXPECT_EQ(at(100, c.traceRow), kAqua) << c.height;
        EXPECT_EQ(count(kYellow), 0) << c.height;
        EXPECT_EQ(at(100, c.traceRow + 89), kBlack) << c.height;
        if (c.lineRow != c.traceRow) {
            EXPECT_EQ(at(100, c.lineRow), kWhite);
        }
    }
}

TEST_F(TraceTest, EraseLeavesNothingOfTheOldTraces) {
    const struct {
        int height;
        int step;
        double spacing;
        double leftFactor, rightFactor;
    } cases[] = {{526, 1, 17.0, 1.0, 1.0},
                 {527, 1, 0.83, 0.5, 2.0},
                 {527, 6, 1.0, 1.0, 1.0},
                 {526, 1, 3.3, 2.0, 0.2}};
    for (const auto& c : cases) {
        s = std::make_unique<ScopeState>();
        SetUp();
        canvas.resize(794, c.height);
        canvas.clear();
        s->PointStep = c.step;
        s->PointSpacing = c.spacing;
        s->LeftRangeFactor = c.leftFactor;
        s->RightRangeFactor = c.rightFactor;
        for (int i = 0; i < s->CaptureCount; ++i) {
            s->LeftSamples[i] = static_cast<int>(std::lround(3000 * std::sin(i * 0.1425)));
            s->RightSamples[i] = static_cast<int>(std::lround(-2200 * std::cos(i * 0.07)));
        }
        DrawTriggeredTraces(canvas, *s, TriggerChannel::Left);
        // Without enough coloured pixels first, the zero counts after the erase would prove
        // nothing.
        ASSERT_GT(count(kYellow), 500);
        ASSERT_GT(count(kAqua), 500);

        // A new signal that is not drawn: only the erase runs.
        SquareWaves(37);
        // The samples, and with the other trigger channel the window too, now differ from what is
        // on the canvas. The erase can only succeed from the copies kept by the first draw, and it
        // has to run for hidden channels as well.
        s->LeftVisible = s->RightVisible = 0;
        DrawTriggeredTraces(canvas, *s, TriggerChannel::Right);
        EXPECT_EQ(count(kYellow), 0) << c.height << " " << c.spacing;
        EXPECT_EQ(count(kAqua), 0) << c.height << " " << c.spacing;
    }
}

TEST_F(TraceTest, HiddenTracesAreStillKeptForTheNextErase) {
    SquareWaves();
    s->LeftVisible = 0;
    DrawTriggeredTraces(canvas, *s, TriggerChannel::Left);
    EXPECT_EQ(count(kYellow), 0);
    EXPECT_GT(count(kAqua), 0);
    // The first negative sample is 100; the smoothed half-wave is zero from
    // 200 and leaves zero at 300: the window starts at 298, and entry i of
    // the copies is sample 298 + i.
    EXPECT_EQ(s->LeftTrigger, 298);
    const struct {
        int i, left, right;
    } kept[] = {
        {1, 1000, -2000},      {2, -1000, -2000}, {102, 1000, 2000}, {500, -1000, -2000},
        {15701, -1000, -2000}, {15702, 0, 0}, // sample 16,000: beyond the split
        {16000, 0, 0},
    };
    // The hidden left channel is checked like the visible right one. Entry 15701 is sample 15999,
    // the last captured; from 15702 on the copies hold zero.
    for (const auto& k : kept) {
        EXPECT_EQ(s->LeftOnScreen[k.i], k.left) << k.i;
        EXPECT_EQ(s->RightOnScreen[k.i], k.right) << k.i;
    }
}
