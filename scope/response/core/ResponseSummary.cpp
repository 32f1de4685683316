#include "ResponseSummary.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace duoscope {

namespace {

// Points around a result that the curve is fitted to.
constexpr std::size_t kPeakNeighbourhood = 5;
constexpr std::size_t kCrossingNeighbourhood = 4;
constexpr std::size_t kPassbandPoints = 3;
// Each gain moved by this share of its uncertainty shows how much a result
// depends on it, before the discrete choices would change.
constexpr double kProbe = 0.1;

double Nan() {
    return std::numeric_limits<double>::quiet_NaN();
}

double Tolerance(const ResponsePoint& a, const ResponsePoint& b) {
    return std::max(kLevelDb, 2 * std::hypot(a.gainUncertaintyDb, b.gainUncertaintyDb));
}

// The fits chosen for the points as measured, held while each gain is
// probed, so that a probe moves a result and never switches its method.
struct Choices {
    std::optional<CurveModel> peak;
    std::optional<CurveModel> lower;
    std::optional<CurveModel> upper;
};

// The numbers of a summary, without uncertainties.
struct Numbers {
    double maxGain = Nan();
    double maxHz = Nan();
    double passband = Nan();
    double lower = Nan();
    double upper = Nan();
};

// The `count` points nearest to `hz` on log f, always with `a` and `b`.
std::vector<ResponsePoint> Around(const std::vector<ResponsePoint>& points, double hz,
                                  std::size_t count, std::size_t a, std::size_t b) {
    std::vector<std::size_t> order(points.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto distance = [&](std::size_t i) { return std::fabs(std::log(points[i].hz / hz)); };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        const bool px = x == a || x == b, py = y == a || y == b;
        if (px != py)
            return px;
        return distance(x) < distance(y);
    });
    order.resize(std::min(count, order.size()));
    std::sort(order.begin(), order.end());
    std::vector<ResponsePoint> out;
    for (const std::size_t i : order)
        out.push_back(points[i]);
    return out;
}

std::optional<CurveFit> Fit(const std::vector<ResponsePoint>& near, CurveModel prefer,
                            std::optional<CurveModel>& chosen, bool frozen) {
    if (frozen)
        return chosen ? FitCurve(*chosen, near) : std::nullopt;
    auto fit = BestCurve(near, prefer);
    chosen = fit ? std::optional<CurveModel>(fit->model) : std::nullopt;
    return fit;
}

// Where the gain passes `level` between points i and j = i + 1: on the
// curve through the points around them, else straight on log f.
double CrossingBetween(const std::vector<ResponsePoint>& points, std::size_t i, double level,
                       CurveModel prefer, std::optional<CurveModel>& chosen, bool frozen) {
    const ResponsePoint& a = points[i];
    const ResponsePoint& b = points[i + 1];
    const auto fit = Fit(Around(points, std::sqrt(a.hz * b.hz), kCrossingNeighbourhood, i, i + 1),
                         prefer, chosen, frozen);
    if (fit)
        if (const auto hz = fit->levelHz(level, a.hz, b.hz))
            return *hz;
    const double t = (level - a.gainDb) / (b.gainDb - a.gainDb);
    return std::exp(std::log(a.hz) + t * (std::log(b.hz) - std::log(a.hz)));
}

// The peak between points k - 1 and k + 1: on the best curve through the
// points around it, else on the parabola through the three on log f.
std::pair<double, double> PeakAround(const std::vector<ResponsePoint>& points, std::size_t k,
                                     std::optional<CurveModel>& chosen, bool frozen) {
    const ResponsePoint& left = points[k - 1];
    const ResponsePoint& top = points[k];
    const ResponsePoint& right = points[k + 1];
    const auto fit = Fit(Around(points, top.hz, kPeakNeighbourhood, k - 1, k + 1),
                         CurveModel::BandPass, chosen, frozen);
    // A curve that lifts the maximum above every point is believed only
    // where it goes through them: each within three of its uncertainties.
    if (fit && fit->misfit <= 9.0 * kPeakNeighbourhood)
        if (const auto hz = fit->peakHz(); hz && *hz > left.hz && *hz < right.hz) {
            const double gain = fit->gainDbAt(*hz);
            if (gain >= top.gainDb - 2 * top.gainUncertaintyDb - 0.01)
                return {*hz, gain};
        }
    const double x0 = std::log(left.hz), x1 = std::log(top.hz), x2 = std::log(right.hz);
    const double d1 = (top.gainDb - left.gainDb) / (x1 - x0);
    const double d2 = (right.gainDb - top.gainDb) / (x2 - x1);
    const double curvature = (d2 - d1) / (x2 - x0);
    if (curvature < 0) {
        // g = top + d (x - x1) + curvature (x - x0)(x - x1)... written about x1.
        const double slope = d1 + curvature * (x1 - x0);
        const double at = x1 - slope / (2 * curvature);
        if (at > x0 && at < x2)
            return {std::exp(at), top.gainDb - slope * slope / (4 * curvature)};
    }
    return {top.hz, top.gainDb};
}

struct Evaluation {
    Numbers n;
    MaxPlace place = MaxPlace::Inside;
    bool passbandKnown = false;
    bool passbandBeyond = false;
    LevelCrossing::Where lower = LevelCrossing::Unknown;
    LevelCrossing::Where upper = LevelCrossing::Unknown;
    ResponseShape shape = ResponseShape::Other;
};

// The first index at or beyond `from`, stepping by `step`, whose gain is at
// or below `level`.
std::optional<std::size_t> FirstAtOrBelow(const std::vector<ResponsePoint>& points,
                                          std::size_t from, int step, double level) {
    for (auto i = static_cast<long long>(from); i >= 0 && i < static_cast<long long>(points.size());
         i += step)
        if (points[static_cast<std::size_t>(i)].gainDb <= level)
            return static_cast<std::size_t>(i);
    return std::nullopt;
}

Evaluation Evaluate(const std::vector<ResponsePoint>& points, Choices& choices, bool frozen) {
    Evaluation e;
    const std::size_t n = points.size();
    std::size_t k = 0;
    for (std::size_t i = 1; i < n; ++i)
        if (points[i].gainDb > points[k].gainDb)
            k = i;
    e.n.maxGain = points[k].gainDb;
    e.n.maxHz = points[k].hz;
    const bool lowEnd = points[k].gainDb - points.front().gainDb <= Tolerance(points[k], points[0]);
    const bool highEnd =
        points[k].gainDb - points.back().gainDb <= Tolerance(points[k], points[n - 1]);

    double level = Nan();
    if (lowEnd != highEnd && n >= 2) {
        // A low-pass or a high-pass: the passband from the first-order curve
        // through the points at that end, which tells also when it lies
        // beyond them.
        e.place = lowEnd ? MaxPlace::LowEnd : MaxPlace::HighEnd;
        const std::size_t m = std::min(kPassbandPoints, n);
        const std::vector<ResponsePoint> end(lowEnd ? points.begin() : points.end() - m,
                                             lowEnd ? points.begin() + m : points.end());
        const auto fit =
            FitCurve(lowEnd ? CurveModel::FirstOrderLowPass : CurveModel::FirstOrderHighPass, end);
        const double a = fit ? (lowEnd ? fit->c[0] : fit->c[2]) : Nan();
        const double b = fit ? fit->c[1] : Nan();
        // Each point within three of its uncertainties of the curve.
        if (a > 0 && b >= 0 && fit->misfit <= 9.0 * static_cast<double>(m)) {
            e.passbandKnown = true;
            // Never below what was measured.
            e.n.passband = std::max(-10 * std::log10(a), e.n.maxGain);
            const ResponsePoint& last = lowEnd ? points.front() : points.back();
            e.passbandBeyond = e.n.passband - last.gainDb > Tolerance(last, last);
            level = e.n.passband - kHalfPowerDb;
        }
        if (lowEnd)
            e.lower = LevelCrossing::BelowRange;
        else
            e.upper = LevelCrossing::AboveRange;
        if (e.passbandKnown) {
            if (lowEnd) {
                if (const auto i = FirstAtOrBelow(points, 0, 1, level)) {
                    if (*i == 0) {
                        e.upper = LevelCrossing::BelowRange;
                    } else {
                        e.upper = LevelCrossing::Inside;
                        e.n.upper = CrossingBetween(points, *i - 1, level, CurveModel::LowPass,
                                                    choices.upper, frozen);
                    }
                } else {
                    e.upper = LevelCrossing::AboveRange;
                }
                e.shape = ResponseShape::LowPass;
            } else {
                if (const auto i = FirstAtOrBelow(points, n - 1, -1, level)) {
                    if (*i == n - 1) {
                        e.lower = LevelCrossing::AboveRange;
                    } else {
                        e.lower = LevelCrossing::Inside;
                        e.n.lower = CrossingBetween(points, *i, level, CurveModel::HighPass,
                                                    choices.lower, frozen);
                    }
                } else {
                    e.lower = LevelCrossing::BelowRange;
                }
                e.shape = ResponseShape::HighPass;
            }
        }
        return e;
    }

    // A maximum inside the range, or a curve level with it at both ends.
    e.place = lowEnd && k == 0        ? MaxPlace::LowEnd
              : highEnd && k + 1 == n ? MaxPlace::HighEnd
                                      : MaxPlace::Inside;
    // The curve's peak joins the points: between points far down the
    // flanks of a sharp resonance the level is crossed between each flank
    // and the peak.
    std::vector<ResponsePoint> withPeak = points;
    std::size_t top = k;
    if (k > 0 && k + 1 < n && !lowEnd && !highEnd) {
        const auto [hz, gain] = PeakAround(points, k, choices.peak, frozen);
        e.n.maxHz = hz;
        e.n.maxGain = gain;
        if (hz != points[k].hz) {
            top = hz < points[k].hz ? k : k + 1;
            withPeak.insert(withPeak.begin() + static_cast<std::ptrdiff_t>(top),
                            ResponsePoint{.hz = hz, .gainDb = gain});
        }
    }
    e.passbandKnown = true;
    e.n.passband = e.n.maxGain;
    level = e.n.maxGain - kHalfPowerDb;
    // The flanks belong to the curve that the peak follows.
    const CurveModel prefer = choices.peak.value_or(CurveModel::BandPass);
    if (top > 0) {
        if (const auto i = FirstAtOrBelow(withPeak, top - 1, -1, level)) {
            e.lower = LevelCrossing::Inside;
            e.n.lower = CrossingBetween(withPeak, *i, level, prefer, choices.lower, frozen);
        } else {
            e.lower = LevelCrossing::BelowRange;
        }
    } else {
        e.lower = LevelCrossing::BelowRange;
    }
    if (top + 1 < withPeak.size()) {
        if (const auto i = FirstAtOrBelow(withPeak, top + 1, 1, level)) {
            e.upper = LevelCrossing::Inside;
            e.n.upper = CrossingBetween(withPeak, *i - 1, level, prefer, choices.upper, frozen);
        } else {
            e.upper = LevelCrossing::AboveRange;
        }
    } else {
        e.upper = LevelCrossing::AboveRange;
    }
    if (e.lower == LevelCrossing::Inside && e.upper == LevelCrossing::Inside)
        e.shape = ResponseShape::BandPass;
    return e;
}

} // namespace

ResponseSummary Summarize(std::span<const ResponsePoint> all, bool complete) {
    ResponseSummary r;
    r.complete = complete;
    // A clipped point's gain is not the circuit's: the results come from
    // the others, while there are any.
    std::vector<ResponsePoint> points, clipped;
    for (const ResponsePoint& p : all) {
        r.overloadedPoints += p.overloaded;
        r.unsettledPoints += p.unsettled;
        r.addedPoints += p.added;
        if (std::isfinite(p.gainDb) && p.hz > 0)
            (p.overloaded ? clipped : points).push_back(p);
    }
    if (points.empty())
        points = clipped;
    if (points.empty())
        return r;
    std::stable_sort(points.begin(), points.end(),
                     [](const ResponsePoint& a, const ResponsePoint& b) { return a.hz < b.hz; });
    r.empty = false;

    Choices choices;
    const Evaluation e = Evaluate(points, choices, false);

    // Each result's uncertainty: how far it moves with each gain, added in
    // quadrature.
    Numbers variance{0, 0, 0, 0, 0};
    double bandwidthVariance = 0, qVariance = 0;
    const double bandwidth = e.n.upper - e.n.lower;
    for (ResponsePoint& p : points) {
        const double u = p.gainUncertaintyDb;
        if (!(u > 0) || !std::isfinite(u))
            continue;
        const double gain = p.gainDb;
        p.gainDb = gain + kProbe * u;
        const Evaluation moved = Evaluate(points, choices, true);
        p.gainDb = gain;
        const auto add = [](double& sum, double a, double b) {
            const double d = (b - a) / kProbe;
            if (std::isfinite(d))
                sum += d * d;
        };
        add(variance.maxGain, e.n.maxGain, moved.n.maxGain);
        add(variance.maxHz, e.n.maxHz, moved.n.maxHz);
        add(variance.passband, e.n.passband, moved.n.passband);
        add(variance.lower, e.n.lower, moved.n.lower);
        add(variance.upper, e.n.upper, moved.n.upper);
        add(bandwidthVariance, bandwidth, moved.n.upper - moved.n.lower);
        add(qVariance, e.n.maxHz / bandwidth, moved.n.maxHz / (moved.n.upper - moved.n.lower));
    }
    r.maxGainDb = {e.n.maxGain, std::sqrt(variance.maxGain)};
    r.maxHz = {e.n.maxHz, std::sqrt(variance.maxHz)};
    r.maxPlace = e.place;
    if (e.passbandKnown)
        r.passbandDb = Figure{e.n.passband, std::sqrt(variance.passband)};
    r.passbandBeyond = e.passbandBeyond;
    r.lower = {e.lower, {e.n.lower, std::sqrt(variance.lower)}};
    r.upper = {e.upper, {e.n.upper, std::sqrt(variance.upper)}};
    if (e.lower == LevelCrossing::Inside && e.upper == LevelCrossing::Inside && bandwidth > 0) {
        r.bandwidthHz = Figure{bandwidth, std::sqrt(bandwidthVariance)};
        r.q = Figure{e.n.maxHz / bandwidth, std::sqrt(qVariance)};
    }
    r.shape = complete ? e.shape : ResponseShape::Other;
    return r;
}

} // namespace duoscope
