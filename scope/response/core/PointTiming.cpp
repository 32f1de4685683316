#include "PointTiming.h"

#include <algorithm>
#include <cmath>

namespace duoscope {

PointTiming TimePoint(std::int32_t hz, double settleSeconds, int periods, double guardSeconds,
                      double sampleRate) {
    PointTiming t;
    t.guardSeconds = std::max(guardSeconds, 0.0);
    t.settleSeconds = std::max(settleSeconds, 0.0);
    const double f = std::max<double>(hz, 1.0);
    const double whole = std::max<double>(std::max(periods, 1), std::ceil(f * kMinMeasureSeconds));
    t.periods = static_cast<int>(whole);
    // A frame more than the periods, so that the sample grid never leaves
    // the last one short.
    t.measureSeconds = whole / f + 1 / sampleRate;
    t.toneSamples = static_cast<std::int64_t>(
        std::ceil((2 * t.guardSeconds + t.settleSeconds + t.measureSeconds) * sampleRate));
    return t;
}

FrameRange FramesWithin(double blockStart, int frames, double from, double to, double sampleRate) {
    // The first frame at or after a moment, in the block's count.
    const auto at = [&](double seconds) {
        return std::ceil((seconds - blockStart) * sampleRate - 1e-6);
    };
    const auto clamp = [frames](double i) {
        return static_cast<int>(std::clamp(i, 0.0, static_cast<double>(frames)));
    };
    const double end = at(to);
    FrameRange r{clamp(at(from)), clamp(end), end <= frames};
    r.last = std::max(r.last, r.first);
    return r;
}

} // namespace duoscope
