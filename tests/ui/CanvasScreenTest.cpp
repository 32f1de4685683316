// What the canvas's window shows: the picture, exactly, however frames were
// drawn; and nothing sent again when a frame redraws the same pixels.
#include "Canvas.h"

#include <QPaintEvent>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kYellow = 0xFFFFFF00u;
constexpr QRgb kAqua = 0xFF00FFFFu;

struct CountingCanvas : Canvas {
    int paints = 0;
    QRect painted; // bounding rectangle of everything painted since reset()
    void reset() {
        paints = 0;
        painted = QRect();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        painted |= event->rect();
        Canvas::paintEvent(event);
    }
};

struct CanvasScreenTest : ::testing::Test {
    void SetUp() override {
        canvas.resize(300, 200);
        canvas.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
        settle();
    }
    // Lets the canvas's pending repaint reach the window.
    void settle() { QTest::qWait(30); }
    // The window's own pixels, as the platform holds them. Scaled, the
    // offscreen platform hands out only as many device pixels as the window
    // has window pixels, from the top left corner.
    QImage onScreen() const {
        return canvas.screen()
            ->grabWindow(canvas.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // The same part of the picture.
    QImage pictureShown() const {
        QImage part = canvas.picture().copy(QRect(QPoint(0, 0), onScreen().size()));
        part.setDevicePixelRatio(onScreen().devicePixelRatio());
        return part;
    }
    void polyline(QRgb colour, const std::vector<QPoint>& points) {
        canvas.setPenColor(colour);
        canvas.moveTo(points[0].x(), points[0].y());
        for (const QPoint& p : points)
            canvas.lineTo(p.x(), p.y());
    }
    CountingCanvas canvas;
};

std::vector<QPoint> Trace(std::mt19937& rng) {
    std::uniform_int_distribution<int> y(-20, 220);
    std::vector<QPoint> points;
    for (int x = -5; x < 310; x += 7)
        points.emplace_back(x, y(rng));
    return points;
}

} // namespace

// Frames as the scope draws them: the old trace erased in black, a new one
// drawn, grid lines over both; some frames reach the window, others are
// overdrawn before it repaints, one returns to the previous picture.
TEST_F(CanvasScreenTest, TheWindowShowsThePictureAfterEveryKindOfFrame) {
    std::mt19937 rng(5);
    std::vector<QPoint> old = Trace(rng);
    polyline(kYellow, old);
    settle();
    for (int frame = 0; frame < 12; ++frame) {
        const std::vector<QPoint> next = frame % 4 == 3 ? old : Trace(rng);
        polyline(kBlack, old);
        polyline(frame % 2 ? kAqua : kYellow, next);
        canvas.setPenColor(0xFF4B4B4Bu);
        for (int y = 20; y < 200; y += 40) {
            canvas.moveTo(10, y);
            canvas.lineTo(290, y);
        }
        old = next;
        if (frame % 3 == 0)
            settle();
    }
    settle();
    EXPECT_EQ(onScreen(), pictureShown());

    // Changed and changed back before the window repainted.
    polyline(kAqua, {{0, 5}, {299, 195}});
    QCoreApplication::processEvents();
    polyline(kBlack, {{0, 5}, {299, 195}});
    settle();
    EXPECT_EQ(onScreen(), pictureShown());

    canvas.clear();
    settle();
    EXPECT_EQ(onScreen(), pictureShown());
}

TEST_F(CanvasScreenTest, RedrawingTheSamePixelsRepaintsNothing) {
    const std::vector<QPoint> trace{{10, 50}, {100, 150}, {200, 60}, {290, 120}};
    polyline(kYellow, trace);
    settle();
    canvas.reset();

    for (int frame = 0; frame < 3; ++frame) {
        polyline(kBlack, trace);
        polyline(kYellow, trace);
        canvas.moveTo(0, 100);
        canvas.setPenColor(kBlack);
        canvas.lineTo(5, 100); // black on black
        settle();
    }
    EXPECT_EQ(canvas.paints, 0);

    // One new pixel repaints its own neighbourhood, not the whole trace.
    canvas.setPenColor(kAqua);
    canvas.moveTo(150, 20);
    canvas.lineTo(151, 20);
    settle();
    EXPECT_GE(canvas.paints, 1);
    EXPECT_TRUE(canvas.painted.contains(150, 20));
    EXPECT_LE(canvas.painted.width(), 32);
    EXPECT_LE(canvas.painted.height(), 32);
    EXPECT_EQ(onScreen(), pictureShown());
}

// More pixels change between two repaints than the canvas notes one by one:
// their tiles go to the window whole, and it still shows the picture.
TEST_F(CanvasScreenTest, AFrameThatChangesMostPixelsReachesTheWindow) {
    for (QRgb colour : {kYellow, kAqua, kBlack}) {
        canvas.setPenColor(colour);
        for (int y = 0; y < 200; y += 2) {
            canvas.moveTo(0, y);
            canvas.lineTo(300, y);
        }
        // Part of it back as it was, within the same frame.
        canvas.setPenColor(kBlack);
        canvas.moveTo(0, 100);
        canvas.lineTo(300, 100);
        settle();
        EXPECT_EQ(onScreen(), pictureShown());
    }
}
