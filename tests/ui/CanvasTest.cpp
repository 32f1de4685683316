/*
 * Draws on a Canvas and reads its picture back to pin down which pixels lines and texts touch and
 * when the revision moves. The fixture hands each test a black 200 × 100 canvas; pen and font
 * state is set first, then moveTo and lineTo or textOut draw, and the picture is sampled or
 * counted. The expected counts take one picture pixel per canvas unit, so they hold at a device
 * pixel ratio of 1. The repaint test at the end shows a window instead and counts paint events,
 * which arrive only while the event loop runs.
 */
#include "Canvas.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string_view>

namespace {

// Pixels are compared as whole 32-bit values, so the alpha byte has to be FF here as well.
constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kYellow = 0xFFFFFF00u;

struct CanvasTest : ::testing::Test {
    void SetUp() override {
        canvas.resize(200, 100);
        canvas.clear();
    }
    // The point must lie inside the picture, as QImage::pixel has no colour to give for one
    // outside.
    QRgb at(int x, int y) const { return canvas.picture().pixel(x, y); }
    int countNotBlack() const {
        int n = 0;
        const QImage& img = canvas.picture();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixel(x, y) != kBlack;
        return n;
    }
    void line(int x0, int y0, int x1, int y1) {
        canvas.moveTo(x0, y0);
        canvas.lineTo(x1, y1);
    }
    Canvas canvas;
};

} // namespace

TEST_F(CanvasTest, RevisionChangesWithEveryPixelChangeAndOnlyThen) {
    const std::uint64_t start = canvas.revision();
    canvas.setPenColor(kYellow);
    canvas.setFontColor(kYellow);
    line(10, 10, 20, 10);
    const std::uint64_t drawn = canvas.revision();
    EXPECT_NE(drawn, start);
    // The same pixels again, and a line of no length, change nothing.
    line(10, 10, 20, 10);
    line(30, 30, 30, 30);
    // A blank has no ink, so it must leave the revision alone just as the redrawn line does.
    canvas.textOut(50, 50, std::string_view(" "));
    EXPECT_EQ(canvas.revision(), drawn);
    canvas.textOut(50, 50, std::string_view("A"));
    const std::uint64_t text = canvas.revision();
    EXPECT_NE(text, drawn);
    canvas.clear();
    const std::uint64_t cleared = canvas.revision();
    EXPECT_NE(cleared, text);
    canvas.resize(120, 60);
    EXPECT_NE(canvas.revision(), cleared);

    // Revisions must differ between canvases too, so an equal number can't be mistaken for the
    // same picture on another one.
    Canvas other;
    other.resize(200, 100);
    EXPECT_NE(other.revision(), canvas.revision());
}

TEST_F(CanvasTest, LineLeavesItsEndPointUnpainted) {
    canvas.setPenColor(kYellow);
    line(10, 10, 20, 10);
    EXPECT_EQ(at(10, 10), kYellow);
    EXPECT_EQ(at(19, 10), kYellow);
    EXPECT_EQ(at(20, 10), kBlack);
    EXPECT_EQ(countNotBlack(), 10);
    // The pen still moves to the unpainted end, which is where the next lineTo begins and paints
    // it.
    EXPECT_EQ(canvas.penPos(), QPoint(20, 10));

    line(50, 50, 50, 50); // a point-length line paints nothing
    EXPECT_EQ(countNotBlack(), 10);
}

TEST_F(CanvasTest, PolylineVerticesArePaintedOnce) {
    canvas.setPenColor(kYellow);
    canvas.moveTo(10, 50);
    canvas.lineTo(14, 46);
    canvas.lineTo(18, 50);
    EXPECT_EQ(at(14, 46), kYellow); // start of the second segment
    EXPECT_EQ(at(18, 50), kBlack);
    // Four pixels for each segment, x 10 to 13 and 14 to 17: the shared vertex belongs to the
    // second alone.
    EXPECT_EQ(countNotBlack(), 8);
}

TEST_F(CanvasTest, RetracingInBlackLeavesNothing) {
    std::mt19937 rng(7);
    // The points reach 50 beyond each side, so clipped lines have to retrace exactly too.
    std::uniform_int_distribution<int> x(-50, 250), y(-50, 150);
    int pts[200][2];
    for (auto& p : pts)
        p[0] = x(rng), p[1] = y(rng);
    for (int width : {1, 2, 3}) {
        canvas.setPenWidth(width);
        for (QRgb colour : {kYellow, kBlack}) {
            canvas.setPenColor(colour);
            canvas.moveTo(pts[0][0], pts[0][1]);
            // The first lineTo goes to the point the pen is already at and paints nothing; the
            // other 199 draw the trace. Both colours must take the points in the same order, as
            // the unpainted end depends on the direction.
            for (const auto& p : pts)
                canvas.lineTo(p[0], p[1]);
        }
        EXPECT_EQ(countNotBlack(), 0) << "pen width " << width;
    }
}

TEST_F(CanvasTest, LinesFarOutsideAreClippedToTheSamePixels) {
    // The same lines drawn on a large picture, shifted, give the reference.
    Canvas big;
    // Shifted by 1200, coordinates from -1100 to 1200 become 100 to 2400 and fit the 2600 × 2500
    // picture, so the reference lines run unclipped.
    const int off = 1200;
    big.resize(2600, 2500);
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> coord(-1100, 1200);
    for (int width : {1, 2}) {
        canvas.clear();
        big.clear();
        canvas.setPenWidth(width);
        big.setPenWidth(width);
        canvas.setPenColor(kYellow);
        big.setPenColor(kYellow);
        for (int i = 0; i < 300; ++i) {
            // The second x is squeezed into 45 to 160, within the canvas's width, while the other
            // three values may lie far outside it.
            const int x0 = coord(rng), y0 = coord(rng), x1 = coord(rng) / 20 + 100, y1 = coord(rng);
            line(x0, y0, x1, y1);
            big.moveTo(x0 + off, y0 + off);
            big.lineTo(x1 + off, y1 + off);
        }
        const QImage crop = big.picture().copy(off, off, 200, 100);
        EXPECT_EQ(crop, canvas.picture()) << "pen width " << width;
    }
}

TEST_F(CanvasTest, DiagonalSteepAndShallowLinesHitExpectedPixels) {
    canvas.setPenColor(kYellow);
    line(0, 0, 4, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(at(i, i), kYellow);
    canvas.clear();
    line(10, 10, 12, 20); // steep: one pixel per row
    for (int yy = 10; yy < 20; ++yy) {
        int n = 0;
        for (int xx = 9; xx <= 13; ++xx)
            n += at(xx, yy) == kYellow;
        EXPECT_EQ(n, 1) << yy;
    }
    // Ten rows with one pixel each; the total also rules out strays beyond the columns looked at
    // above.
    EXPECT_EQ(countNotBlack(), 10);
}

TEST_F(CanvasTest, TextIsDrawnInTheFontColourWithTransparentCells) {
    canvas.setPenColor(kYellow);
    line(0, 20, 200, 20);
    canvas.setFontColor(0xFFFFFFFFu);
    canvas.textOut(5, 14, std::string_view("100"));
    int white = 0, yellow = 0;
    const QImage& img = canvas.picture();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            white += img.pixel(x, y) == 0xFFFFFFFFu;
            yellow += img.pixel(x, y) == kYellow;
        }
    EXPECT_GT(white, 10);
    // The line is 200 pixels long and crosses the text's rows, so glyphs may cover up to 49 of
    // them; a filled cell background would hide more.
    EXPECT_GT(yellow, 150); // the line shows between the glyphs
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 14; ++y)
            EXPECT_EQ(at(x, y), kBlack); // nothing left of or above the corner
}

TEST_F(CanvasTest, ClearAndResizeLeaveABlackPicture) {
    canvas.setPenColor(kYellow);
    line(0, 0, 100, 50);
    canvas.clear();
    EXPECT_EQ(countNotBlack(), 0);
    line(0, 0, 100, 50);
    canvas.resize(300, 150);
    EXPECT_EQ(canvas.clientWidth(), 300);
    EXPECT_EQ(canvas.clientHeight(), 150);
    EXPECT_EQ(countNotBlack(), 0);
}

namespace {

// Paints nothing and only counts, standing in for a control that lies on the canvas.
struct PaintCounter : QWidget {
    using QWidget::QWidget;
    int paints = 0;
    void paintEvent(QPaintEvent*) override { ++paints; }
};

struct CountingCanvas : Canvas {
    int paints = 0;
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        Canvas::paintEvent(event);
    }
};

} // namespace

TEST(CanvasRepaint, OnlyWhatWasDrawnIsShownAgain) {
    // A control in the corner must not be repainted by every frame drawn
    // elsewhere. Qt paints every dirty widget of a window in one go, so once
    // the canvas has shown the lines the control's count is final.
    CountingCanvas canvas;
    canvas.resize(400, 300);
    // Declared after its parent so that it is destroyed first; the other way round the canvas
    // would delete a child that lives on the stack.
    PaintCounter control(&canvas);
    control.setGeometry(0, 0, 80, 20);
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    ASSERT_TRUE(QTest::qWaitFor([&] { return control.paints > 0 && canvas.paints > 0; }, 10000));
    // Taken once both widgets have painted, so the first showing isn't counted as a repaint.
    const int before = control.paints;

    canvas.setPenColor(kYellow);
    const int canvasBefore = canvas.paints;
    for (int i = 0; i < 100; ++i) {
        // The lines stay within x 100 to 300 and y 100 to 249, clear of the control's 80 × 20
        // corner.
        canvas.moveTo(100, 100 + i);
        canvas.lineTo(300, 150 + i);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas.paints > canvasBefore; }, 10000));
    EXPECT_EQ(control.paints, before);

    // What changes under the control repaints it.
    canvas.moveTo(0, 10);
    canvas.lineTo(80, 10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return control.paints > before; }, 10000));
}
