// The canvas on a screen whose device pixel ratio is not 1 (the scaled
// runs of this program): the picture holds the device's pixels, a line
// stands where it stands at 100 % with a pen of as many device pixels, a
// text keeps its place and grows in glyphs of the device's size.
#include "Canvas.h"
#include "Fonts.h"
#include "LookCheck.h"

#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

namespace {

constexpr QRgb kYellow = 0xFFFFFF00u;
constexpr QRgb kBlack = 0xFF000000u;

// Device pixels at the scales the tests run at. A window pixel x begins at
// device pixel ceil(x × scale − 0.5); a pen of 1 is lround(scale) pixels
// across the line, which runs from its first point's device pixels to its
// last point's, these not painted. At 100 % a pen is square.
struct Scaled {
    qreal scale;
    QSize picture;    // of a 200 × 100 canvas
    QRect horizontal; // (10, 20) to (30, 20)
    QRect vertical;   // (40, 10) to (40, 13)
    QRect wide;       // (10, 60) to (20, 60), pen 2
};
const Scaled kScales[] = {
    {1.0, {200, 100}, {10, 20, 20, 1}, {40, 10, 1, 3}, {10, 60, 11, 2}},
    {1.25, {250, 125}, {12, 25, 25, 1}, {50, 12, 1, 4}, {12, 75, 13, 3}},
    {1.5, {300, 150}, {15, 30, 30, 2}, {60, 15, 2, 4}, {15, 90, 15, 3}},
    {2.0, {400, 200}, {20, 40, 40, 2}, {80, 20, 2, 6}, {20, 120, 20, 4}},
};

int Count(const QImage& picture, QRgb colour, const QRect& within) {
    int n = 0;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            n += picture.pixel(x, y) == colour;
    return n;
}

struct CanvasScaledTest : ::testing::Test {
    void SetUp() override {
        canvas.resize(200, 100);
        canvas.clear();
        for (const Scaled& s : kScales)
            if (s.scale == canvas.devicePixelRatioF())
                expected = &s;
        ASSERT_NE(expected, nullptr) << "no expectations for " << canvas.devicePixelRatioF();
    }
    void line(int x0, int y0, int x1, int y1) {
        canvas.moveTo(x0, y0);
        canvas.lineTo(x1, y1);
    }
    Canvas canvas;
    const Scaled* expected = nullptr;
};

} // namespace

TEST_F(CanvasScaledTest, LinesStandWhereTheyStandAt100Percent) {
    const QImage& picture = canvas.picture();
    EXPECT_EQ(picture.size(), expected->picture);
    EXPECT_EQ(picture.devicePixelRatio(), expected->scale);
    canvas.setPenColor(kYellow);
    line(10, 20, 30, 20);
    line(40, 10, 40, 13);
    canvas.setPenWidth(2);
    line(10, 60, 20, 60);
    const QImage drawn = canvas.picture();
    for (const QRect& r : {expected->horizontal, expected->vertical, expected->wide}) {
        SCOPED_TRACE(testing::Message()
                     << r.x() << "," << r.y() << " " << r.width() << "x" << r.height());
        EXPECT_EQ(Count(drawn, kYellow, r), r.width() * r.height());
    }
    EXPECT_EQ(Count(drawn, kYellow, drawn.rect()),
              expected->horizontal.width() * expected->horizontal.height() +
                  expected->vertical.width() * expected->vertical.height() +
                  expected->wide.width() * expected->wide.height());
    // Drawn over in black, nothing is left.
    canvas.setPenColor(kBlack);
    line(10, 60, 20, 60);
    canvas.setPenWidth(1);
    line(10, 20, 30, 20);
    line(40, 10, 40, 13);
    EXPECT_EQ(Count(canvas.picture(), kYellow, canvas.picture().rect()), 0);
}

// `text` as the canvas draws it at 100 %: its glyphs unsmoothed, the cell's
// top left corner at (x, y).
Ink InkAtOne(const QFont& font, int x, int y, const QString& text) {
    QFont plain = font;
    plain.setStyleStrategy(QFont::NoAntialias);
    QImage one(200, 100, QImage::Format_RGB32);
    one.fill(Qt::black);
    QPainter p(&one);
    p.setFont(plain);
    p.setPen(QColor(kYellow));
    p.drawText(x, y + QFontMetrics(plain).ascent(), text);
    p.end();
    return FindInk(one, one.rect(), QColor(kYellow), Qt::black);
}

TEST_F(CanvasScaledTest, TextsKeepTheirPlaceAndGrowWithTheScreen) {
    const QFont font = Fonts::SansSerif(11, true);
    canvas.setTextFont(font);
    canvas.setFontColor(kYellow);
    // In ASCII, drawn from the canvas's glyphs, and beyond it.
    canvas.textOut(50, 40, std::string_view("500"));
    canvas.textOut(100, 40, QStringLiteral("žř"));
    const qreal s = expected->scale;
    const struct {
        const char* text;
        int left;
        int right; // where the next text begins
    } cases[] = {{"500", 50, 95}, {"žř", 100, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QRect area(QPoint(static_cast<int>(c.left * s) - 2, 0),
                         QPoint(static_cast<int>(c.right * s) - 1, canvas.picture().height() - 1));
        const Ink drawn = FindInk(canvas.picture(), area, QColor(kYellow), Qt::black);
        const Ink one = InkAtOne(font, c.left, 40, QString::fromUtf8(c.text));
        ASSERT_FALSE(one.box.isEmpty());
        EXPECT_NEAR(drawn.box.left(), one.box.left() * s, s + 1);
        EXPECT_NEAR(drawn.box.top(), one.box.top() * s, s + 1);
        EXPECT_NEAR(drawn.box.width(), one.box.width() * s, s + 1);
        EXPECT_NEAR(drawn.box.height(), one.box.height() * s, s + 1);
        EXPECT_NEAR(drawn.columns, one.columns * s, one.columns * s * 0.2 + 1);
    }
}

// Where a trace turns between flat and steep, the pen's square stands at
// the turn whole, as at 100 %: no notch between the two lines.
TEST_F(CanvasScaledTest, ATraceTurnsWithoutANotch) {
    const QPoint points[] = {{10, 50}, {40, 40}, {50, 10}, {60, 40}, {90, 50}};
    const qreal s = expected->scale;
    const auto device = [s](int v) { return static_cast<int>(std::ceil(v * s - 0.5)); };
    for (int pen : {1, 2, 3}) {
        SCOPED_TRACE(pen);
        canvas.clear();
        canvas.setPenWidth(pen);
        canvas.setPenColor(kYellow);
        canvas.moveTo(points[0].x(), points[0].y());
        for (const QPoint& p : points)
            canvas.lineTo(p.x(), p.y());
        const int width = std::max(1, static_cast<int>(std::lround(pen * s)));
        const int from = static_cast<int>(std::lround(-((pen - 1) / 2) * s));
        for (int i = 1; i + 1 < static_cast<int>(std::size(points)); ++i) {
            const QRect square(device(points[i].x()) + from, device(points[i].y()) + from, width,
                               width);
            EXPECT_EQ(Count(canvas.picture(), kYellow, square), width * width)
                << points[i].x() << "," << points[i].y();
        }
    }
}
