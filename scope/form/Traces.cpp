/*
 * Draws a frame of both channels by retracing the old lines in black and drawing the new samples
 * beside them, segment by segment. The old lines are recomputed from the samples kept in
 * LeftOnScreen and RightOnScreen with the present gains, spacing and canvas size, so the erase
 * meets them only while those are unchanged.
 */
#include "Traces.h"

#include "Canvas.h"
#include "Rounding.h"
#include "Trigger.h"

#include <algorithm>

namespace duoscope {

namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kYellow = qRgb(255, 255, 0);
constexpr QRgb kAqua = qRgb(0, 255, 255);
constexpr int kAxisLeft = 55;

// The four polylines' vertices at one trace point.
struct Point {
    int x;
    int rightOld;
    int leftOld;
    int leftNew;
    int rightNew;
};

void Segment(Canvas& c, QRgb colour, int x0, int y0, int x1, int y1) {
    c.setPenColor(colour);
    c.moveTo(x0, y0);
    c.lineTo(x1, y1);
}

} // namespace

void DrawTriggeredTraces(Canvas& canvas, ScopeState& s, TriggerChannel trigger) {
    if (trigger == TriggerChannel::None)
        return;
    DrawTraces(canvas, s, FindTrigger(s, trigger));
}

void DrawTraces(Canvas& canvas, ScopeState& s, std::uint16_t window) {
    const long long t = window;

    const int w = canvas.clientWidth();
    const int h = canvas.clientHeight();
    canvas.setPenWidth(1);
    Segment(canvas, kWhite, kAxisLeft, h / 2, w - 5, h / 2);

    // The real-valued centre keeps the erase on the old trace for odd heights.
    const double centre = h / 2.0;
    const double spacing = s.PointSpacing;
    const long long step = s.PointStep;
    const auto leftY = [&](std::int32_t v) {
        return RoundHalfEven(centre + v * s.LeftGain * s.LeftRangeFactor);
    };
    const auto rightY = [&](std::int32_t v) {
        return RoundHalfEven(centre + v * s.RightGain * s.RightRangeFactor);
    };
    const auto pointAt = [&](int k) {
        const long long i = k * step;
        // Point 1 falls on x = 55, since the spacing cancels out; with spacing 2, point 3 falls on
        // 59. Samples are counted from 1 as well, so index 0 is not read for step 1.
        return Point{RoundHalfEven(k * spacing + (kAxisLeft - spacing)),
                     rightY(At(s.RightOnScreen, i)), leftY(At(s.LeftOnScreen, i)),
                     leftY(At(s.LeftSamples, t + i)), rightY(At(s.RightSamples, t + i))};
    };

    Point a = pointAt(1);
    for (int k = 2; k <= kTracePoints; ++k) {
        const Point b = pointAt(k);
        // Both erases come before both new lines, or black would cover them. They ignore the
        // visibility flags, because a channel just hidden still has to vanish.
        Segment(canvas, kBlack, a.x, a.rightOld, b.x, b.rightOld);
        Segment(canvas, kBlack, a.x, a.leftOld, b.x, b.leftOld);
        if (s.LeftVisible == 1)
            Segment(canvas, kYellow, a.x, a.leftNew, b.x, b.leftNew);
        if (s.RightVisible == 1)
            Segment(canvas, kAqua, a.x, a.rightNew, b.x, b.rightNew);
        a = b;
    }

    // Hidden channels are kept too, so showing them again erases cleanly.
    const int last = std::min<int>(s.CaptureCount, kArraySize - 1);
    // Sample t + i is stored at i, relative to the trigger, which is where pointAt looks for it in
    // the next frame.
    for (int i = 1; i <= last; ++i) {
        s.LeftOnScreen[i] = At(s.LeftSamples, t + i);
        s.RightOnScreen[i] = At(s.RightSamples, t + i);
    }
    canvas.setPenWidth(1);
}

} // namespace duoscope
