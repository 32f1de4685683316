// Lines against a plain rasteriser written from the rule: one pixel per step
// along the longer axis, the other coordinate rounded half up, the end point
// left out, a wide pen painting a square around each pixel.
#include "Canvas.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kYellow = 0xFFFFFF00u;

// Draws the expected picture in integers, clipping pixel by pixel, so lines that start or end far
// outside need no special case.
QImage Reference(QSize size, int width, int x0, int y0, int x1, int y1) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(kBlack);
    const int dx = x1 - x0, dy = y1 - y0;
    const int major = std::max(std::abs(dx), std::abs(dy));
    // Stopping short of major leaves out the end point. If both points coincide, major is 0,
    // nothing is painted and nothing is divided by 0.
    for (int t = 0; t < major; ++t) {
        // Half up: floor(v + 1/2) with v = start + t * d / major.
        const auto at = [&](int start, int d) {
            // Everything is scaled by 2 * major to avoid fractions. In the shallow case (y 5 to 40
            // over 108 steps), t = 2 gives 1328 / 216, so y = 6.
            const long long num = 2LL * start * major + 2LL * t * d + major;
            const long long den = 2LL * major;
            // Integer division cuts towards zero, which would round negative coordinates up; the
            // second branch takes the floor instead, so -1 / 10 becomes -1.
            return static_cast<int>(num >= 0 ? num / den : -((-num + den - 1) / den));
        };
        const int x = at(x0, dx), y = at(y0, dy);
        // Width 1 covers y alone, width 2 covers y and y + 1, width 3 covers y - 1 to y + 1.
        for (int py = y - (width - 1) / 2; py <= y + width / 2; ++py)
            for (int px = x - (width - 1) / 2; px <= x + width / 2; ++px)
                if (img.rect().contains(px, py))
                    img.setPixel(px, py, kYellow);
    }
    return img;
}

struct LineCase {
    const char* what;
    int width, x0, y0, x1, y1;
};

// The canvas is 120 x 80, so column 119 and row 79 are the last ones inside; row -1 and column 120
// must paint nothing.
constexpr LineCase kCases[] = {
    {"rightwards", 1, 5, 10, 90, 10},
    {"leftwards", 1, 90, 11, 5, 11},
    {"downwards", 1, 7, 3, 7, 70},
    {"upwards", 1, 8, 70, 8, 3},
    {"across the whole width and beyond", 1, -500, 40, 700, 40},
    {"down through the whole height and beyond", 1, 60, -300, 60, 400},
    {"leftwards from beyond the right edge", 1, 150, 20, 50, 20},
    {"upwards from below the bottom edge", 1, 30, 90, 30, 50},
    {"on the last row and column", 1, 0, 79, 119, 79},
    {"on the last column", 1, 119, 0, 119, 79},
    {"a row just above", 1, 0, -1, 119, -1},
    {"a column just beside", 1, 120, 0, 120, 79},
    {"one pixel", 1, 3, 3, 4, 3},
    {"wide, rightwards", 2, 5, 0, 90, 0},
    {"wide, upwards", 3, 119, 70, 119, 3},
    {"shallow", 1, 2, 5, 110, 40},
    {"steep and backwards", 1, 100, 78, 80, 2},
    {"diagonal, clipped", 2, -30, -20, 150, 160},
};

class CanvasLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CanvasLineTest, PaintsTheReferencePixels) {
    const LineCase& c = GetParam();
    Canvas canvas;
    canvas.resize(120, 80);
    // The canvas has to be black before the stroke, as the reference is, because whole pictures
    // are compared.
    canvas.clear();
    canvas.setPenColor(kYellow);
    canvas.setPenWidth(c.width);
    canvas.moveTo(c.x0, c.y0);
    canvas.lineTo(c.x1, c.y1);
    EXPECT_EQ(canvas.picture(), Reference(QSize(120, 80), c.width, c.x0, c.y0, c.x1, c.y1))
        << c.what;
}

// Runs the test once for each row; a new row in the table needs no other change.
INSTANTIATE_TEST_SUITE_P(Lines, CanvasLineTest, ::testing::ValuesIn(kCases));

} // namespace
