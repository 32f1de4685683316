// The live figure's lines, drawn straight into the pixels: where each line
// lies, how much of a pixel it covers, its opacity, width and clip.
#include "TraceRaster.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using duoscope::TraceRaster;

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kGreen = 0x00FF00u;

int Green(std::uint32_t pixel) {
    return static_cast<int>((pixel >> 8) & 0xFF);
}

struct Picture {
    Picture() : pixels(20 * 16, kBlack), raster(pixels.data(), 20, 16, 20) {}
    std::vector<std::uint32_t> pixels;
    TraceRaster raster;
};

// Pixel centres on whole numbers: a line along a row covers that row, one
// half-way between two rows half of each, and the pixels at its ends as
// far as it reaches into them.
TEST(TraceRaster, LinesCoverThePixelsTheyCross) {
    const struct {
        double x0, y0, x1, y1, alpha;
        int thickness;
        std::vector<std::pair<int, int>> full, half, none; // (x, y)
    } cases[] = {
        {2, 5, 10, 5, 1.0, 1, {{3, 5}, {9, 5}}, {{2, 5}, {10, 5}}, {{3, 4}, {3, 6}, {11, 5}}},
        {2, 5.5, 10, 5.5, 1.0, 1, {}, {{4, 5}, {4, 6}}, {{4, 4}, {4, 7}}},
        {5, 2, 5, 12, 1.0, 1, {{5, 3}, {5, 11}}, {{5, 2}}, {{4, 6}, {6, 6}}},
        {2, 5, 10, 5, 0.5, 1, {}, {{6, 5}}, {{6, 4}}},
        {2, 5, 10, 5, 1.0, 3, {{6, 4}, {6, 5}, {6, 6}}, {}, {{6, 3}, {6, 7}}},
        {2, 2, 12, 12, 1.0, 1, {{7, 7}}, {}, {{7, 9}, {9, 7}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1);
        Picture p;
        p.raster.line(c.x0, c.y0, c.x1, c.y1, kGreen, c.alpha, c.thickness);
        for (auto [x, y] : c.full)
            EXPECT_EQ(p.raster.at(x, y), 0xFF00FF00u) << x << "," << y;
        for (auto [x, y] : c.half)
            EXPECT_NEAR(Green(p.raster.at(x, y)), 128, 2) << x << "," << y;
        for (auto [x, y] : c.none)
            EXPECT_EQ(p.raster.at(x, y), kBlack) << x << "," << y;
    }
}

// Over what lies there the colour blends at its opacity and stays opaque;
// nothing is drawn outside the clip, nor for points that are no numbers.
TEST(TraceRaster, BlendsAndKeepsToItsClip) {
    Picture p;
    for (std::uint32_t& pixel : p.pixels)
        pixel = 0xFF4B4B4Bu; // the grid's grey
    p.raster.line(0, 5, 19, 5, 0xFF40FFu, 0.25);
    // 0xFF·¼ + 0x4B·¾ = 0x78, 0x40·¼ + 0x4B·¾ = 0x48.
    EXPECT_EQ(p.raster.at(8, 5), 0xFF784878u);
    Picture clipped;
    clipped.raster.setClip(5, 0, 8, 16);
    clipped.raster.line(0, 5, 19, 5, kGreen, 1.0);
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(clipped.raster.at(x, 5) != kBlack, x >= 5 && x < 8) << x;
    Picture nothing;
    nothing.raster.line(0, 5, NAN, 5, kGreen, 1.0);
    nothing.raster.line(-1e9, -1e9, -1e8, -1e8, kGreen, 1.0);
    for (std::uint32_t pixel : nothing.pixels)
        EXPECT_EQ(pixel, kBlack);
}

} // namespace
