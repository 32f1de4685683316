/*
 * Rewrites a face's outlines and their offsets so that new advances and bearings can take effect.
 * FitGlyphs goes through the glyphs in order: composites lose the flag that borrows a part's
 * metrics, simple glyphs are decoded, widened and encoded again if widening is asked for, and the
 * rest are copied. The new offsets are built alongside, from the size of the output before each
 * glyph. One glyph that cannot be read makes the whole result nullopt.
 */
#include "FittedGlyphs.h"

#include "SfntBytes.h"

#include <algorithm>
#include <cmath>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Span = std::span<const std::uint8_t>;
using sfnt::Append16;
using sfnt::Append32;
using sfnt::S16;
using sfnt::U16;
using sfnt::U32;

// The short and same-or-positive bits work in pairs. With short set, the step is one byte and the
// other bit gives its sign; with short clear, the other bit means no step at all, and neither bit
// means a signed 16-bit step.
constexpr std::uint8_t kOnCurve = 0x01;
constexpr std::uint8_t kXShort = 0x02;
constexpr std::uint8_t kYShort = 0x04;
constexpr std::uint8_t kRepeat = 0x08;
constexpr std::uint8_t kXSameOrPositive = 0x10;
constexpr std::uint8_t kYSameOrPositive = 0x20;

// Kept as doubles so that widening is rounded only once, in WriteSimple.
struct Point {
    double x, y;
    bool onCurve;
};

// Each contour end is the index of the contour's last point, inclusive; the next contour starts
// one after it.
struct SimpleGlyph {
    std::vector<std::uint16_t> contourEnds;
    std::vector<Point> points;
};

// The caller has made sure of the 10-byte header and a contour count that is not negative. The
// parts lie one behind the other without offsets, so they must be read in order: contour ends,
// instructions, flags, all x, all y.
std::optional<SimpleGlyph> ReadSimple(Span g) {
    const int contours = S16(g, 0);
    SimpleGlyph glyph;
    std::size_t at = 10;
    if (g.size() < at + 2 * static_cast<std::size_t>(contours) + 2)
        return std::nullopt;
    for (int c = 0; c < contours; ++c, at += 2)
        glyph.contourEnds.push_back(U16(g, at));
    // Contour ends 3 and 7 mean 8 points.
    const std::size_t count = contours == 0 ? 0 : glyph.contourEnds.back() + 1u;
    at += 2 + U16(g, at); // the instructions
    std::vector<std::uint8_t> flags;
    while (flags.size() < count) {
        if (at >= g.size())
            return std::nullopt;
        const std::uint8_t flag = g[at++];
        std::size_t repeat = 1;
        if ((flag & kRepeat) != 0) {
            if (at >= g.size())
                return std::nullopt;
            // The byte counts further copies: 3 makes four equal flags in all.
            repeat += g[at++];
        }
        flags.insert(flags.end(), repeat, flag);
    }
    // A repeat may run past the last point; the surplus is cut so that flags and points match one
    // to one.
    flags.resize(count);
    // Turns steps into absolute positions and moves the shared read position on, so x must be read
    // before y. Steps of 100, a short 20 without the positive bit, and "same" give 100, 80, 80.
    const auto coordinates = [&](std::uint8_t isShort, std::uint8_t sameOrPositive,
                                 std::vector<double>& out) {
        int value = 0;
        for (std::uint8_t flag : flags) {
            if ((flag & isShort) != 0) {
                if (at >= g.size())
                    return false;
                value += (flag & sameOrPositive) != 0 ? g[at] : -g[at];
                ++at;
            } else if ((flag & sameOrPositive) == 0) {
                if (at + 2 > g.size())
                    return false;
                value += S16(g, at);
                at += 2;
            }
            out.push_back(value);
        }
        return true;
    };
    std::vector<double> xs, ys;
    if (!coordinates(kXShort, kXSameOrPositive, xs) || !coordinates(kYShort, kYSameOrPositive, ys))
        return std::nullopt;
    for (std::size_t i = 0; i < count; ++i)
        glyph.points.push_back({xs[i], ys[i], (flags[i] & kOnCurve) != 0});
    return glyph;
}

// Twice the signed area of all contours: negative for TrueType's clockwise
// outer contours.
double Area(const SimpleGlyph& glyph) {
    double area = 0;
    std::size_t first = 0;
    for (std::uint16_t end : glyph.contourEnds) {
        for (std::size_t i = first; i <= end; ++i) {
            const Point& a = glyph.points[i];
            // The last point joins up with the contour's first.
            const Point& b = glyph.points[i == end ? first : i + 1];
            area += a.x * b.y - b.x * a.y;
        }
        first = end + 1u;
    }
    return area;
}

// Each point moves right by half the strength, and out along the bisector
// of its two edges' normals by half the strength in x: a vertical edge on
// the right moves right by the whole strength, one on the left stays, and
// nothing moves in y. Corners sharper than about 160 degrees only move
// right, and a short edge limits the move, as in the renderer's own.
void Widen(SimpleGlyph& glyph, double strength) {
    const double half = strength / 2;
    // Makes the shift point outwards whichever way the outer contours run.
    const double sign = Area(glyph) < 0 ? -1.0 : 1.0;
    // Written to a copy, because each point's normals must come from neighbours that have not
    // moved yet.
    std::vector<Point> widened = glyph.points;
    std::size_t first = 0;
    for (std::uint16_t end : glyph.contourEnds) {
        const std::size_t n = end + 1u - first;
        const auto at = [&](std::size_t i) -> const Point& { return glyph.points[first + i % n]; };
        for (std::size_t i = 0; i < n; ++i) {
            const Point& p = at(i);
            // The nearest distinct neighbours on either side.
            std::size_t back = n - 1, ahead = 1;
            // Coincident points would give an edge of length 0 to divide by. If the whole contour
            // is one spot, back reaches 0 and ahead reaches n, and the point only moves right by
            // half.
            while (back > 0 && at(i + back).x == p.x && at(i + back).y == p.y)
                --back;
            while (ahead < n && at(i + ahead).x == p.x && at(i + ahead).y == p.y)
                ++ahead;
            double shift = 0;
            if (back > 0 && ahead < n) {
                const Point& prev = at(i + back);
                const Point& next = at(i + ahead);
                double inX = p.x - prev.x, inY = p.y - prev.y;
                double outX = next.x - p.x, outY = next.y - p.y;
                const double lIn = std::hypot(inX, inY), lOut = std::hypot(outX, outY);
                inX /= lIn;
                inY /= lIn;
                outX /= lOut;
                outY /= lOut;
                // The cosine of the turn between the two edges: 1 for straight on, near -1 for a
                // reversal, where d + 1 would come close to 0 as a divisor.
                double d = inX * outX + inY * outY;
                if (d > -0.9375) {
                    d += 1;
                    // On a clockwise contour the right side runs down: both y are -1 and sign is
                    // -1, so shift is 2, d is 2, and the point moves by half + half. On the left
                    // side the shift is -half and cancels the other.
                    shift = sign * (inY + outY);
                    const double q = sign * (outX * inY - outY * inX);
                    const double l = std::min(lIn, lOut);
                    // With q = 0 the first branch is taken, as l * d is positive, so l / q does
                    // not divide by zero.
                    shift *= half * q <= l * d ? half / d : l / q;
                }
            }
            widened[first + i].x = p.x + half + shift;
        }
        first = end + 1u;
    }
    glyph.points = std::move(widened);
}

int Units(double v) {
    return static_cast<int>(std::lround(v));
}

// Without instructions, every coordinate as a 16-bit step. The left of the
// bounding box stays what it was: the renderer places a glyph by it and
// its left side bearing, and the glyph keeps its place.
Bytes WriteSimple(const SimpleGlyph& glyph, int xMin) {
    // The y bounds start from the first point, since 0 need not lie within the outline.
    int yMin = 0, xMax = xMin, yMax = 0;
    for (std::size_t i = 0; i < glyph.points.size(); ++i) {
        const int x = Units(glyph.points[i].x), y = Units(glyph.points[i].y);
        yMin = i == 0 ? y : std::min(yMin, y);
        xMax = std::max(xMax, x);
        yMax = i == 0 ? y : std::max(yMax, y);
    }
    Bytes out;
    Append16(out, static_cast<int>(glyph.contourEnds.size()));
    for (int v : {xMin, yMin, xMax, yMax})
        Append16(out, v);
    for (std::uint16_t end : glyph.contourEnds)
        Append16(out, end);
    // No instructions: the old ones were written for the points as they stood.
    Append16(out, 0);
    // With the short, same and repeat bits all clear, each point has one flag byte and two 16-bit
    // steps.
    for (const Point& p : glyph.points)
        out.push_back(p.onCurve ? kOnCurve : 0);
    int last = 0;
    for (const Point& p : glyph.points) {
        // The difference of rounded positions, not a rounded difference, so errors do not add up:
        // 10.4 and 20.8 give steps 10 and 11 and end at 21, where rounding each step would end at
        // 20.
        Append16(out, Units(p.x) - last);
        last = Units(p.x);
    }
    last = 0;
    for (const Point& p : glyph.points) {
        Append16(out, Units(p.y) - last);
        last = Units(p.y);
    }
    return out;
}

// A composite glyph with no part's flag that lends it the part's metrics;
// nothing when its parts cannot be read.
std::optional<Bytes> OwnMetrics(Span g) {
    constexpr int kWordArguments = 0x0001;
    constexpr int kScale = 0x0008;
    constexpr int kMoreParts = 0x0020;
    constexpr int kXYScale = 0x0040;
    constexpr int kTwoByTwo = 0x0080;
    constexpr int kUseMyMetrics = 0x0200;
    Bytes out(g.begin(), g.end());
    std::size_t at = 10;
    for (;;) {
        if (at + 4 > g.size())
            return std::nullopt;
        const int flags = U16(g, at);
        // With the flag set, a renderer would take advance and bearing from the part and not from
        // the composite's own entry in "hmtx". Clearing it in place keeps the length, so whatever
        // follows the parts stays valid.
        sfnt::Put16(out, at, flags & ~kUseMyMetrics);
        // Flags and part index, then two arguments of a word or a byte each, then one, two or four
        // 16-bit scale values. Word arguments with a single scale make 4 + 4 + 2 = 10 bytes.
        at += 4 + ((flags & kWordArguments) != 0 ? 4 : 2);
        if ((flags & kScale) != 0)
            at += 2;
        else if ((flags & kXYScale) != 0)
            at += 4;
        else if ((flags & kTwoByTwo) != 0)
            at += 8;
        if ((flags & kMoreParts) == 0)
            return out;
    }
}

} // namespace

// The units are how far to widen, in font units; 0 leaves simple outlines byte for byte. The
// offsets returned are 32-bit whichever format came in.
std::optional<GlyphTables> FitGlyphs(Span glyf, Span loca, bool longLoca, std::size_t glyphCount,
                                     int units) {
    const std::size_t entry = longLoca ? 4 : 2;
    if (loca.size() < entry * (glyphCount + 1))
        return std::nullopt;
    const auto offset = [&](std::size_t g) -> std::size_t {
        return longLoca ? U32(loca, 4 * g) : 2u * U16(loca, 2 * g);
    };
    GlyphTables out;
    for (std::size_t g = 0; g < glyphCount; ++g) {
        // An empty glyph adds nothing to the output, so its offset equals the next one and it
        // stays empty.
        Append32(out.loca, static_cast<std::uint32_t>(out.glyf.size()));
        const std::size_t from = offset(g), to = offset(g + 1);
        if (from > to || to > glyf.size())
            return std::nullopt;
        const Span data = glyf.subspan(from, to - from);
        if (data.size() >= 10 && S16(data, 0) < 0) {
            // Composites are not widened themselves: their parts are glyphs of this face and are
            // widened in their own turn.
            const std::optional<Bytes> composite = OwnMetrics(data);
            if (!composite)
                return std::nullopt;
            out.glyf.insert(out.glyf.end(), composite->begin(), composite->end());
        } else if (data.size() >= 10 && units != 0) {
            std::optional<SimpleGlyph> glyph = ReadSimple(data);
            if (!glyph)
                return std::nullopt;
            Widen(*glyph, units);
            const Bytes widened = WriteSimple(*glyph, S16(data, 2));
            out.glyf.insert(out.glyf.end(), widened.begin(), widened.end());
        } else {
            out.glyf.insert(out.glyf.end(), data.begin(), data.end());
        }
        // Glyphs start on even offsets.
        out.glyf.resize((out.glyf.size() + 3) / 4 * 4, 0);
    }
    // The closing offset, where the last glyph ends.
    Append32(out.loca, static_cast<std::uint32_t>(out.glyf.size()));
    return out;
}
