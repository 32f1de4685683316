#include "PointTiming.h"

#include <algorithm>
#include <cmath>

namespace duoscope {

PointTiming TimePoint(double hz, double settleSeconds, int periods, double guardSeconds,
                      double sampleRate, Windows windows) {
    PointTiming t;
    t.guardSeconds = std::max(guardSeconds, 0.0);
    t.settleSeconds = std::max(settleSeconds, 0.0);
    const double f = std::max(hz, 1.0);
    // Whole periods, less a hair that the rounding of f·0.1 may add; halves
    // of one period each at the least.
    const double least = windows == Windows::Halves ? 2 : 1;
    const double whole =
        std::max({static_cast<double>(periods), least, std::ceil(f * kMinMeasureSeconds - 1e-9)});
    const double first = windows == Windows::Twice ? whole : std::floor(whole / 2);
    const double second = windows == Windows::Twice ? whole : whole - first;
    t.periods = static_cast<int>(first + second);
    t.windowSeconds = {first / f + 1 / sampleRate, second / f + 1 / sampleRate};
    t.measureSeconds = t.windowSeconds[0] + t.windowSeconds[1];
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
