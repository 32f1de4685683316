/*
 * Draws the fixed parts of the screen: grid, time ruler and the two voltage scales. Horizontal
 * positions follow from GridUnit, which DrawGrid derives from the client width, so DrawGrid has to
 * run before a ruler is drawn; vertical positions are pixel distances from the centre row.
 * DrawScales does this in the right order. ApplyTimeBase separately switches the trace's point
 * step and spacing when the selected time base changes, and clears the canvas for it.
 */
#include "ScreenFrame.h"

#include "Canvas.h"
#include "Fonts.h"
#include "ReadoutText.h"
#include "Rounding.h"
#include "TimeBase.h"

#include <array>
#include <string_view>

namespace duoscope {

namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kYellow = qRgb(255, 255, 0);

constexpr int kAxisLeft = 55;
constexpr int kStepPixels = 20;
constexpr double kMajorDivision = 9.73;
// A tenth of the major division, so every tenth small mark falls on a large one.
constexpr double kMinorDivision = 0.973;

void Line(Canvas& c, int x0, int y0, int x1, int y1) {
    c.moveTo(x0, y0);
    c.lineTo(x1, y1);
}

// Ruler and grid marks stand at whole multiples of a division from the axis.
int AxisX(const ScopeState& s, int i, double division, double offset) {
    // At a client width of 794, GridUnit is 754 / 200 = 3.77 and a major division is 3.77 × 2 ×
    // 9.73, about 73.36 pixels. Mark 1 then stands at 55 + 73.36, rounded to 128, and mark 10 at
    // 789. Rounding the product instead of adding rounded steps keeps errors from piling up.
    return RoundHalfEven(s.GridUnit * 2 * i * division + offset);
}

using LabelBuffer = std::array<char, 32>;

std::string_view Number(LabelBuffer& buf, double value, int width, int decimals) {
    // The returned view points into buf, so it holds only until the next label is formatted into
    // the same buffer.
    const std::size_t n = FormatFixedTo(buf.data(), buf.size(), value, width, decimals);
    return {buf.data(), n};
}

std::string_view ScaleLabel(LabelBuffer& buf, double scaleStep, int i) {
    // A step of 2.0 gives whole numbers, 20 at i = 10; a step of 0.2 needs one decimal, 0.6 at i =
    // 3.
    return Number(buf, i * scaleStep, 3, scaleStep >= 1.0 ? 0 : 1);
}

struct Ruler {
    double labelStep; // milliseconds per major division
    int decimals;
    int labelOffset;
    std::string_view endLabel;
    int endOffset;
    int endDy;
};

constexpr std::array<Ruler, 8> kRulers{{
    {0.0, 0, 0, "", 0, 0},
    {10.0, 0, 48, "100", 35, 3},
    {5.0, 0, 48, "50", 40, 5},
    {2.0, 0, 48, "20", 40, 3},
    {1.0, 0, 52, "10", 40, 3},
    {0.5, 1, 48, " 5", 40, 3},
    {0.2, 1, 48, " 2", 40, 3},
    {0.1, 1, 48, "ms 1", 16, 3},
}};

} // namespace

QFont ScreenFont() {
    return Fonts::SansSerif(11, true);
}

void DrawGrid(Canvas& canvas, ScopeState& s) {
    canvas.setPenColor(qRgb(s.GridLevel, s.GridLevel, s.GridLevel));
    canvas.setPenWidth(1);
    const int w = canvas.clientWidth();
    const int yc = canvas.clientHeight() / 2;
    // Set ahead of the early return below, because the ruler needs it even when the grid is not
    // redrawn.
    s.GridUnit = (w - 40) / 200.0;
    // Drawn over an unchanged picture, the grid would change no pixel: only
    // the pen goes where drawing it would leave it.
    if (s.GridDrawnRevision == canvas.revision() && s.GridDrawnLevel == s.GridLevel) {
        canvas.moveTo(AxisX(s, 10, kMajorDivision, kAxisLeft), yc - 220);
        return;
    }
    for (int i = 1; i <= 11; ++i)
        Line(canvas, 56, yc - kStepPixels * i, w - 10, yc - kStepPixels * i);
    for (int i = 1; i <= 11; ++i)
        Line(canvas, 56, yc + kStepPixels * i, w - 10, yc + kStepPixels * i);
    // The gap around the centre row leaves room for the ruler labels.
    for (int i = 1; i <= 10; ++i) {
        const int x = AxisX(s, i, kMajorDivision, kAxisLeft);
        Line(canvas, x, yc + 220, x, yc + 20);
        Line(canvas, x, yc - 5, x, yc - 220);
    }
    // The revision is read after the last line, so it stands for the picture with the grid already
    // in it.
    s.GridDrawnRevision = canvas.revision();
    s.GridDrawnLevel = s.GridLevel;
}

void DrawTimeRuler(Canvas& canvas, const ScopeState& s, int timeBase) {
    if (timeBase < 1 || timeBase > kFastestTimeBase)
        return;
    const Ruler& r = kRulers[timeBase];
    canvas.setPenColor(kWhite);
    canvas.setPenWidth(1);
    canvas.setFontColor(kWhite);
    const int yc = canvas.clientHeight() / 2;
    for (int i = 1; i <= 99; ++i) {
        const int x = AxisX(s, i, kMinorDivision, kAxisLeft);
        Line(canvas, x, yc + 2, x, yc - 2);
    }
    LabelBuffer buf;
    for (int i = 1; i <= 9; ++i) {
        const int x = AxisX(s, i, kMajorDivision, kAxisLeft);
        Line(canvas, x, yc + 3, x, yc - 3);
        // An offset of 48 starts the text 7 pixels left of its mark, whose own offset is 55.
        canvas.textOut(AxisX(s, i, kMajorDivision, r.labelOffset), yc + 5,
                       Number(buf, i * r.labelStep, 0, r.decimals));
    }
    // Everything here is white, so one end label does for the nine passes
    // that all draw it at the same place.
    canvas.textOut(RoundHalfEven(s.GridUnit * 2 * 97.3 + r.endOffset), yc + r.endDy, r.endLabel);
}

void DrawScales(Canvas& canvas, ScopeState& s, int comboBox1Item, int comboBox4Item) {
    // The grid goes first: it renews GridUnit for the ruler, and later strokes lie on top of it.
    DrawGrid(canvas, s);
    DrawTimeRuler(canvas, s,
                  SelectTimeBase(s, PickTriggerChannel(s, comboBox4Item), comboBox1Item));

    const int yc = canvas.clientHeight() / 2;
    LabelBuffer buf;
    canvas.setPenWidth(1);
    canvas.setPenColor(kYellow);
    canvas.setFontColor(kYellow);
    for (int i = 1; i <= 10; ++i) {
        // One unsigned label serves both halves; the sign is shown by the range's top and bottom
        // unit labels.
        const std::string_view label = ScaleLabel(buf, s.LeftScaleStep, i);
        for (const int y : {yc - kStepPixels * i, yc + kStepPixels * i}) {
            Line(canvas, 29, y, 32, y);
            canvas.textOut(34, y - 7, label);
        }
    }

    canvas.setFontColor(kWhite);
    canvas.textOut(34, yc - 7, std::string_view("ms"));

    // The right scale's ticks keep the left scale's yellow pen.
    for (int i = 0; i <= 10; ++i) {
        // Unlike the left scale, this one starts at 0, where both rows fall on the centre row and
        // the same zero is drawn twice.
        const std::string_view label = ScaleLabel(buf, s.RightScaleStep, i);
        for (const int y : {yc - kStepPixels * i, yc + kStepPixels * i}) {
            Line(canvas, 24, y, 27, y);
            canvas.textOut(0, y - 7, label);
        }
    }

    canvas.setPenColor(kWhite);
    // Marks 4 pixels apart make five to a scale step, and 55 of them reach 220 pixels, the height
    // of the grid.
    for (int i = 0; i <= 55; ++i) {
        Line(canvas, 27, yc - 4 * i, 29, yc - 4 * i);
        Line(canvas, 27, yc + 4 * i, 29, yc + 4 * i);
    }
}

void ApplyTimeBase(Canvas& canvas, ScopeState& s, TriggerChannel trigger, int comboBox1Item) {
    const int b = SelectTimeBase(s, trigger, comboBox1Item);
    // Without a time base the last spacing and step stay in use, and the picture is not cleared.
    if (b == kNoTimeBase || b == s.AppliedTimeBase)
        return;
    s.PointSpacing = kTimeBases[b].pointSpacing;
    s.PointStep = kTimeBases[b].pointStep;
    // Everything on the canvas goes, the old ruler included, so the new ruler can only be drawn
    // after this.
    canvas.clear();
    DrawTimeRuler(canvas, s, b);
    s.AppliedTimeBase = b;
}

} // namespace duoscope
