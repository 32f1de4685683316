// A TrueType face refitted to a bitmap strike: the strike's advances and
// line metrics in whole font units, each glyph centred on its advance,
// nothing left that would lay text out otherwise; and its bold, each glyph
// one strike pixel wider to the right.
#include "FittedFace.h"
#include "FittedGlyphs.h"
#include "SfntBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Debian's fonts-wine, which the build's packages bring.
const char* const kTahoma = "/usr/share/wine/fonts/tahoma.ttf";

Bytes ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The 13-pixel strike: an em of 11 pixels, 11 above the baseline, 2 below.
StrikeFit Fit(int boldPixels) {
    return {"Fitted Test", boldPixels, 13, 11, 11, 2, {{U'a', 6}, {U'l', 2}, {U'W', 11}}};
}

TEST(FittedFace, TakesTheStrikesAdvancesAndLineMetricsInWholeUnits) {
    const Bytes tahoma = ReadFile(kTahoma);
    ASSERT_FALSE(tahoma.empty()) << kTahoma;
    const auto before = ReadFaceMetrics(tahoma);
    ASSERT_TRUE(before.has_value());
    ASSERT_EQ(before->unitsPerEm, 2048);
    const auto after = ReadFaceMetrics(FitFace(tahoma, Fit(0)));
    ASSERT_TRUE(after.has_value());

    // 2048 units to the 11-pixel em make 186 to the pixel, 13 × 186 to the
    // 13-pixel size the face is asked for.
    EXPECT_EQ(after->unitsPerEm, 13 * 186);
    EXPECT_EQ(after->family, "Fitted Test");
    EXPECT_EQ(after->ascender, 11 * 186);
    EXPECT_EQ(after->descender, -2 * 186);
    EXPECT_EQ(after->lineGap, 0);
    EXPECT_EQ(after->glyphs, before->glyphs);
    for (const auto& [character, pixels] : Fit(0).advances) {
        SCOPED_TRACE(static_cast<char>(character));
        const std::uint16_t g = before->glyphs.at(character);
        EXPECT_EQ(after->advances[g], pixels * 186 + 1);
        // The glyph moves by half of what its advance grew, to a whole
        // pixel from its outline's left.
        const double centred =
            before->leftBearings[g] + (pixels * 186 + 1 - before->advances[g]) / 2.0;
        const int moved = after->leftBearings[g] - after->lefts[g];
        EXPECT_EQ(moved % 186, 0) << moved;
        EXPECT_LE(std::abs(after->leftBearings[g] - centred), 93.0);
    }
    // A character the strike has no advance for keeps its own.
    const std::uint16_t b = before->glyphs.at(U'b');
    EXPECT_EQ(after->advances[b], before->advances[b]);
    EXPECT_EQ(after->leftBearings[b], before->leftBearings[b]);
    // Its own strikes, kerning and substitutions are gone; the outlines stay.
    for (const char* gone : {"EBDT", "EBLC", "BDF ", "VDMX", "GPOS", "GSUB", "GDEF"}) {
        EXPECT_NE(std::find(before->tables.begin(), before->tables.end(), gone),
                  before->tables.end())
            << gone;
        EXPECT_EQ(std::find(after->tables.begin(), after->tables.end(), gone), after->tables.end())
            << gone;
    }
    for (const char* kept : {"glyf", "loca", "cmap", "hmtx", "head", "name", "OS/2"})
        EXPECT_NE(std::find(after->tables.begin(), after->tables.end(), kept), after->tables.end())
            << kept;
}

TEST(FittedFace, IsAWellFormedFile) {
    const Bytes face = FitFace(ReadFile(kTahoma), Fit(1));
    ASSERT_FALSE(face.empty());
    // The whole file, as 32-bit words, sums to the format's magic number.
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < face.size(); i += 4)
        sum += sfnt::U32(face, i);
    EXPECT_EQ(face.size() % 4, 0u);
    EXPECT_EQ(sum, 0xB1B0AFBAu);
}

TEST(FittedFace, RefusesWhatIsNoTrueTypeFace) {
    const Bytes junk(200, 0x41);
    EXPECT_TRUE(FitFace(junk, Fit(0)).empty());
    EXPECT_FALSE(ReadFaceMetrics(junk).has_value());
    Bytes cut = ReadFile(kTahoma);
    cut.resize(cut.size() / 2);
    EXPECT_TRUE(FitFace(cut, Fit(0)).empty());
}

// One glyph as 'glyf' bytes: contours of on-curve points, 16-bit steps.
Bytes Glyph(const std::vector<std::vector<std::pair<int, int>>>& contours) {
    Bytes g;
    int xMin = 1 << 20, yMin = 1 << 20, xMax = -(1 << 20), yMax = -(1 << 20);
    for (const auto& contour : contours)
        for (const auto& [x, y] : contour) {
            xMin = std::min(xMin, x);
            yMin = std::min(yMin, y);
            xMax = std::max(xMax, x);
            yMax = std::max(yMax, y);
        }
    sfnt::Append16(g, static_cast<int>(contours.size()));
    for (int v : {xMin, yMin, xMax, yMax})
        sfnt::Append16(g, v);
    int end = -1;
    for (const auto& contour : contours)
        sfnt::Append16(g, end += static_cast<int>(contour.size()));
    sfnt::Append16(g, 0);
    for (const auto& contour : contours)
        g.insert(g.end(), contour.size(), 0x01);
    for (int axis = 0; axis < 2; ++axis) {
        int last = 0;
        for (const auto& contour : contours)
            for (const auto& point : contour) {
                const int v = axis == 0 ? point.first : point.second;
                sfnt::Append16(g, v - last);
                last = v;
            }
    }
    return g;
}

// The points of glyph `index` of widened tables, contour after contour.
std::vector<std::pair<int, int>> Points(const GlyphTables& t, std::size_t index) {
    const std::span<const std::uint8_t> g(t.glyf.data() + sfnt::U32(t.loca, 4 * index),
                                          t.glyf.data() + sfnt::U32(t.loca, 4 * index + 4));
    const int contours = sfnt::S16(g, 0);
    const std::size_t count = sfnt::U16(g, 10 + 2 * (contours - 1)) + 1u;
    const std::size_t flags = 10 + 2 * contours + 2 + sfnt::U16(g, 10 + 2 * contours);
    std::vector<std::pair<int, int>> points(count);
    std::size_t at = flags + count;
    for (int axis = 0; axis < 2; ++axis) {
        int v = 0;
        for (auto& p : points) {
            v += sfnt::S16(g, at);
            at += 2;
            (axis == 0 ? p.first : p.second) = v;
        }
    }
    return points;
}

TEST(FittedGlyphs, WidenEachGlyphToTheRightAsWindowsWidensABitmap) {
    // A square ring, outer contour clockwise and inner anticlockwise as
    // TrueType draws them, and an empty glyph.
    const Bytes ring = Glyph({{{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}},
                              {{200, 200}, {800, 200}, {800, 800}, {200, 800}}});
    Bytes glyf = ring, loca;
    sfnt::Append16(loca, 0);
    sfnt::Append16(loca, static_cast<int>(ring.size() / 2));
    sfnt::Append16(loca, static_cast<int>(ring.size() / 2));
    const auto widened = FitGlyphs(glyf, loca, false, 2, 100);
    ASSERT_TRUE(widened.has_value());
    // The outside grows to the right; so does the ink into the hole, whose
    // right edge, with ink on its right, stays. Nothing moves up or down.
    const std::vector<std::pair<int, int>> expected{
        {0, 0}, {0, 1000}, {1100, 1000}, {1100, 0}, {300, 200}, {800, 200}, {800, 800}, {300, 800}};
    EXPECT_EQ(Points(*widened, 0), expected);
    // The empty glyph stays empty; offsets are long ones now.
    EXPECT_EQ(widened->loca.size(), 3u * 4u);
    EXPECT_EQ(sfnt::U32(widened->loca, 4), sfnt::U32(widened->loca, 8));
    // Its bounding box: the left as it was, the right grown.
    const std::span<const std::uint8_t> g(widened->glyf);
    EXPECT_EQ(sfnt::S16(g, 2), 0);
    EXPECT_EQ(sfnt::S16(g, 6), 1100);
}

TEST(FittedGlyphs, FittedBoldGlyphsAreOneStrikePixelWider) {
    const Bytes tahoma = ReadFile(kTahoma);
    const auto outlines = ReadFaceMetrics(tahoma);
    const auto bold = ReadFaceMetrics(FitFace(tahoma, Fit(1)));
    ASSERT_TRUE(outlines && bold);
    const std::uint16_t l = outlines->glyphs.at(U'l');
    // The fitted advance; the glyph, one pixel (186 units) wider, centred
    // on it to a whole pixel, its left where it was.
    EXPECT_EQ(bold->advances[l], 2 * 186 + 1);
    EXPECT_EQ(bold->lefts[l], outlines->lefts[l]);
    const double centred =
        outlines->leftBearings[l] + (2 * 186 + 1 - outlines->advances[l] - 186) / 2.0;
    EXPECT_EQ((bold->leftBearings[l] - bold->lefts[l]) % 186, 0);
    EXPECT_LE(std::abs(bold->leftBearings[l] - centred), 93.0);
}

} // namespace
