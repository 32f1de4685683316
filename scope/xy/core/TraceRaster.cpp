/*
 * Draws smoothed lines into the caller's pixels. line() lays thin lines side by side, thinLine()
 * walks each along its main direction and shares every step between the two pixels next to it
 * across, and blend() mixes the colour in. Pixels are written in blend() alone, which is also
 * where the clip is kept.
 */
#include "TraceRaster.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace duoscope {

namespace {

double Fraction(double x) {
    return x - std::floor(x);
}

} // namespace

TraceRaster::TraceRaster(std::uint32_t* pixels, int width, int height, int stride)
    : pixels_(pixels), width_(width), height_(height), stride_(stride), right_(width),
      bottom_(height) {}

void TraceRaster::setClip(int left, int top, int right, int bottom) {
    // Cut to the picture, because blend() checks against the clip only and would otherwise write
    // outside the pixels.
    left_ = std::max(left, 0);
    top_ = std::max(top, 0);
    right_ = std::min(right, width_);
    bottom_ = std::min(bottom, height_);
}

void TraceRaster::blend(int x, int y, std::uint32_t rgb, double coverage) {
    // Written as a negation so that a NaN coverage is turned away too.
    if (x < left_ || x >= right_ || y < top_ || y >= bottom_ || !(coverage > 0.0))
        return;
    std::uint32_t& pixel = pixels_[y * stride_ + x];
    const double a = std::min(coverage, 1.0);
    const auto mix = [a](std::uint32_t over, std::uint32_t under) {
        // 255 over 0 at a coverage of 0.25 gives 64.
        return static_cast<std::uint32_t>(std::lround(over * a + under * (1.0 - a)));
    };
    const std::uint32_t r = mix((rgb >> 16) & 0xFF, (pixel >> 16) & 0xFF);
    const std::uint32_t g = mix((rgb >> 8) & 0xFF, (pixel >> 8) & 0xFF);
    const std::uint32_t b = mix(rgb & 0xFF, pixel & 0xFF);
    pixel = 0xFF000000u | (r << 16) | (g << 8) | b;
}

void TraceRaster::line(double x0, double y0, double x1, double y1, std::uint32_t rgb, double alpha,
                       int thickness) {
    thickness = std::max(thickness, 1);
    const bool steep = std::fabs(y1 - y0) > std::fabs(x1 - x0);
    // Side by side across the line's main direction, centred on it.
    for (int k = 0; k < thickness; ++k) {
        // A thickness of 3 gives −1, 0 and 1; a thickness of 2 gives −0.5 and 0.5.
        const double offset = k - (thickness - 1) / 2.0;
        if (steep)
            thinLine(x0 + offset, y0, x1 + offset, y1, rgb, alpha);
        else
            thinLine(x0, y0 + offset, x1, y1 + offset, rgb, alpha);
    }
}

void TraceRaster::thinLine(double x0, double y0, double x1, double y1, std::uint32_t rgb,
                           double alpha) {
    // These would reach the conversions to int below, which are undefined for them.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return;
    const bool steep = std::fabs(y1 - y0) > std::fabs(x1 - x0);
    // From here on x is the main direction, whichever it was, and `plot` swaps back. The gradient
    // thus stays within ±1 and leaves no gaps.
    if (steep) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    // Nothing of a line far beyond the picture is drawn, and its loop stays short.
    const double limit = steep ? height_ : width_;
    if (x1 < -1.0 || x0 > limit + 1.0)
        return;
    const double dx = x1 - x0;
    const double gradient = dx > 0.0 ? (y1 - y0) / dx : 0.0;
    const auto plot = [&](int main, int cross, double coverage) {
        if (steep)
            blend(cross, main, rgb, coverage * alpha);
        else
            blend(main, cross, rgb, coverage * alpha);
    };
    // Each column the line crosses between its ends, its ends' share of it.
    const double from = std::max(x0, -1.0);
    const double to = std::min(x1, limit + 1.0);
    // Pixel x reaches from x − 0.5 to x + 0.5. A line from 2.3 to 5.1 covers 0.2 of pixel 2, all
    // of 3 and 4, and 0.6 of 5, in sum its length of 2.8. One without length gets a share of 0.
    const int first = static_cast<int>(std::floor(from + 0.5));
    const int last = static_cast<int>(std::floor(to + 0.5));
    for (int x = first; x <= last; ++x) {
        double share = 1.0;
        if (x == first)
            share = 1.0 - Fraction(from + 0.5);
        if (x == last)
            share = first == last ? to - from : Fraction(to + 0.5);
        // Measured from x0 and not from the cut `from`, so that cutting does not shift the line.
        const double y = y0 + gradient * (x - x0);
        const int below = static_cast<int>(std::floor(y));
        // At y = 3.25 row 3 takes 0.75 of the share and row 4 takes 0.25.
        plot(x, below, share * (1.0 - Fraction(y)));
        plot(x, below + 1, share * Fraction(y));
    }
}

} // namespace duoscope
