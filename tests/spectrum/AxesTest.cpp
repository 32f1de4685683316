// The plot's axes: the views they allow, the places they give, their
// labelled lines; and the pacing of the updates between buffers.
#include "FrequencyAxis.h"
#include "LevelAxis.h"
#include "UpdatePacing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using duoscope::AxisTicks;
using duoscope::FrequencyAxis;
using duoscope::LevelAxis;
using Scale = FrequencyAxis::Scale;

namespace {

std::vector<double> Labels(const AxisTicks& t) {
    std::vector<double> v;
    for (int i = 0; i < t.count; ++i)
        if (t.ticks[static_cast<std::size_t>(i)].labelled)
            v.push_back(t.ticks[static_cast<std::size_t>(i)].value);
    return v;
}

} // namespace

TEST(FrequencyAxis, ViewsStayWithinTheBandAndZoomAboutTheirPoint) {
    FrequencyAxis a;
    EXPECT_EQ(a.scale(), Scale::Logarithmic);
    EXPECT_DOUBLE_EQ(a.from(), 20);
    EXPECT_DOUBLE_EQ(a.to(), 20000);
    EXPECT_NEAR(a.position(632.4555), 0.5, 1e-6); // the middle of three decades
    EXPECT_NEAR(a.frequency(a.position(1234.5)), 1234.5, 1e-9);

    // Zooming keeps the frequency under the point where it was.
    const double at = a.frequency(0.3);
    a.zoom(0.5, 0.3);
    EXPECT_NEAR(a.position(at), 0.3, 1e-9);
    EXPECT_NEAR(a.to() / a.from(), std::sqrt(1000.0), 1e-6);
    // Panning moves the view by its width, until an end stops it.
    const double ratio = a.to() / a.from();
    a.pan(100);
    EXPECT_DOUBLE_EQ(a.to(), FrequencyAxis::kTopHz);
    EXPECT_NEAR(a.to() / a.from(), ratio, 1e-9);
    a.pan(-100);
    EXPECT_DOUBLE_EQ(a.from(), FrequencyAxis::kLowestLogHz);
    // No narrower than its least, no wider than the band.
    for (int i = 0; i < 100; ++i)
        a.zoom(0.5, 0.5);
    EXPECT_NEAR(a.to() / a.from(), FrequencyAxis::kNarrowestRatio, 1e-9);
    a.zoom(1e9, 0.5);
    EXPECT_DOUBLE_EQ(a.from(), FrequencyAxis::kLowestLogHz);
    EXPECT_DOUBLE_EQ(a.to(), FrequencyAxis::kTopHz);

    a.setScale(Scale::Linear);
    EXPECT_DOUBLE_EQ(a.from(), 0);
    EXPECT_DOUBLE_EQ(a.to(), FrequencyAxis::kTopHz);
    EXPECT_DOUBLE_EQ(a.position(11025), 0.5);
    a.show(440, 441);
    EXPECT_DOUBLE_EQ(a.to() - a.from(), FrequencyAxis::kNarrowestHz);
    a.show(-50, 100);
    EXPECT_DOUBLE_EQ(a.from(), 0);
    EXPECT_DOUBLE_EQ(a.to(), 150);
}

TEST(FrequencyAxis, LabelsAtOneTwoAndFiveOfEachDecadeOrRoundSteps) {
    FrequencyAxis a;
    EXPECT_EQ(Labels(a.ticks(12)),
              (std::vector<double>{20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000}));
    EXPECT_EQ(Labels(a.ticks(4)), (std::vector<double>{100, 1000, 10000}));
    // Grid lines at every whole multiple of a decade.
    EXPECT_EQ(a.ticks(12).count, 8 + 9 + 9 + 2);
    a.show(400, 500); // less than a decade: round steps
    const AxisTicks t = a.ticks(5);
    EXPECT_EQ(Labels(t), (std::vector<double>{400, 420, 440, 460, 480, 500}));
    EXPECT_EQ(t.decimals, 0);
    a.setScale(Scale::Linear);
    EXPECT_EQ(Labels(a.ticks(5)), (std::vector<double>{0, 5000, 10000, 15000, 20000}));
    a.show(440, 442);
    const AxisTicks fine = a.ticks(4);
    EXPECT_EQ(Labels(fine), (std::vector<double>{440, 440.5, 441, 441.5, 442}));
    EXPECT_EQ(fine.decimals, 1);
}

TEST(LevelAxis, DecibelsOverAFixedSpanMillivoltsUpToARoundTop) {
    LevelAxis l;
    EXPECT_EQ(l.unit(), LevelAxis::Unit::DecibelsVolt);
    EXPECT_DOUBLE_EQ(l.value(1000), 0);
    EXPECT_DOUBLE_EQ(l.value(1), -60);
    EXPECT_NEAR(l.position(1000), 130.0 / 140, 1e-12);
    EXPECT_LT(l.position(0), 0);
    EXPECT_EQ(Labels(l.ticks(7)), (std::vector<double>{-120, -100, -80, -60, -40, -20, 0}));

    l.setUnit(LevelAxis::Unit::Millivolts);
    l.fit(265.9);
    EXPECT_DOUBLE_EQ(l.topMv(), 500);
    EXPECT_DOUBLE_EQ(l.position(250), 0.5);
    l.fit(600);
    EXPECT_DOUBLE_EQ(l.topMv(), 1000); // at once when it grows
    for (int i = 0; i < LevelAxis::kShrinkAfter - 1; ++i)
        l.fit(30);
    EXPECT_DOUBLE_EQ(l.topMv(), 1000); // not yet
    l.fit(30);
    EXPECT_DOUBLE_EQ(l.topMv(), 50);
    l.fit(0);
    EXPECT_DOUBLE_EQ(l.topMv(), 50);
    EXPECT_EQ(duoscope::RoundUp(0.0012), 0.002);
    EXPECT_EQ(duoscope::RoundUp(5.0), 5.0);
    EXPECT_EQ(duoscope::RoundUp(5.01), 10.0);
}

// Buffers of 8000 frames every 181 ms: the ends go on between them at the
// clock's pace, a buffer behind, never back and never past what came.
TEST(UpdatePacing, EndsFollowTheClockABufferBehind) {
    duoscope::UpdatePacing p;
    constexpr std::int64_t kMs = 1000000;
    p.arrived(16000, 0);
    EXPECT_EQ(p.end(0), 8000);
    EXPECT_EQ(p.end(100 * kMs), 8000 + 4410);
    EXPECT_EQ(p.end(181 * kMs), 16000 - 18);
    EXPECT_EQ(p.end(300 * kMs), 16000); // the next buffer is late
    p.arrived(24000, 310 * kMs);
    EXPECT_EQ(p.end(310 * kMs), 16000); // not back
    EXPECT_EQ(p.end(400 * kMs), 16000 + 3969);
    // Buffers faster than the clock (a loop catching up) leave it a
    // buffer behind.
    p.arrived(96000, 410 * kMs);
    EXPECT_EQ(p.end(410 * kMs), 88000);
}
