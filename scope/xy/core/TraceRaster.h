#pragma once

#include <cstdint>

namespace duoscope {

// Lines drawn straight into a picture's pixels, as the live figure draws
// its trace forty times a second: no painter, no allocation. The picture is
// 32-bit ARGB, opaque, held by the caller; each line is smoothed along its
// edges (Xiaolin Wu's) and blended over what lies there at `alpha`.
class TraceRaster {
public:
    // `stride` in pixels from one row to the next.
    TraceRaster(std::uint32_t* pixels, int width, int height, int stride);

    // Nothing is drawn outside [left, right) × [top, bottom).
    void setClip(int left, int top, int right, int bottom);

    // From (x0, y0) to (x1, y1) in pixels, `thickness` pixels wide (1 or
    // more, as parallel lines side by side); `rgb` 0xRRGGBB.
    void line(double x0, double y0, double x1, double y1, std::uint32_t rgb, double alpha,
              int thickness = 1);

    // The pixel at (x, y), for the tests.
    std::uint32_t at(int x, int y) const { return pixels_[y * stride_ + x]; }

private:
    void thinLine(double x0, double y0, double x1, double y1, std::uint32_t rgb, double alpha);
    void blend(int x, int y, std::uint32_t rgb, double coverage);

    std::uint32_t* pixels_;
    int width_;
    int height_;
    int stride_;
    int left_ = 0;
    int top_ = 0;
    int right_;
    int bottom_;
};

} // namespace duoscope
