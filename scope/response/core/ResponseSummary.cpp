#include "ResponseSummary.h"

#include <cmath>
#include <vector>

namespace duoscope {

namespace {

// The frequency where the gain passes `level` between points a and b.
double Crossing(const ResponsePoint& a, const ResponsePoint& b, double level) {
    const double t = (level - a.gainDb) / (b.gainDb - a.gainDb);
    const double la = std::log10(static_cast<double>(a.hz));
    const double lb = std::log10(static_cast<double>(b.hz));
    return std::pow(10.0, la + t * (lb - la));
}

} // namespace

ResponseSummary Summarize(std::span<const ResponsePoint> all) {
    std::vector<ResponsePoint> points;
    for (const ResponsePoint& p : all)
        if (std::isfinite(p.gainDb))
            points.push_back(p);
    ResponseSummary r;
    if (points.empty())
        return r;
    r.empty = false;
    std::size_t top = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i].gainDb > points[top].gainDb)
            top = i;
    r.maxGainDb = points[top].gainDb;
    r.maxHz = points[top].hz;
    const double level = r.maxGainDb - kHalfPowerDb;
    for (std::size_t i = top; i > 0; --i)
        if (points[i - 1].gainDb <= level) {
            r.lowerHz = Crossing(points[i - 1], points[i], level);
            break;
        }
    for (std::size_t i = top; i + 1 < points.size(); ++i)
        if (points[i + 1].gainDb <= level) {
            r.upperHz = Crossing(points[i], points[i + 1], level);
            break;
        }
    if (r.lowerHz && r.upperHz) {
        r.shape = ResponseShape::BandPass;
        r.bandwidthHz = *r.upperHz - *r.lowerHz;
        r.q = r.maxHz / *r.bandwidthHz;
    } else if (top == 0 && r.upperHz) {
        r.shape = ResponseShape::LowPass;
        r.cornerHz = r.upperHz;
    } else if (top + 1 == points.size() && r.lowerHz) {
        r.shape = ResponseShape::HighPass;
        r.cornerHz = r.lowerHz;
    }
    return r;
}

} // namespace duoscope
