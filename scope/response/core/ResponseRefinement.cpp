/*
 * Picks the frequencies to measure next from the points measured so far. PointsToAdd keeps no
 * state: it summarises the points, turns the maximum and the -3 dB crossings into targets, and
 * drops those already known, pending, outside the plan or measured before. Called again with new
 * points, it works from the shifted estimates, so the caller must keep `pending` and `added`
 * current.
 */
#include "ResponseRefinement.h"

#include "ResponseSummary.h"

#include <algorithm>
#include <cmath>

namespace duoscope {

namespace {

// Two frequencies closer than this are the same point.
constexpr double kSameHz = 0.01;

struct Target {
    double hz;
    bool peak;
};

} // namespace

std::vector<double> PointsToAdd(const RefinementState& state) {
    std::vector<double> add;
    // Passing false only makes the shape Other, which is not read here.
    const ResponseSummary s = Summarize(state.measured, false);
    if (s.empty || !s.passbandDb)
        return add;
    const double level = s.passbandDb->value - kHalfPowerDb;
    std::vector<Target> targets;
    switch (s.maxPlace) {
    case MaxPlace::Inside:
        // Until the curve has fallen below the level, a later point could still be higher. The
        // maximum goes first, so it has precedence when few additions remain.
        if (s.upper.where == LevelCrossing::Inside || state.planDone) {
            targets.push_back({s.maxHz.value, true});
            for (const LevelCrossing* c : {&s.lower, &s.upper})
                if (c->where == LevelCrossing::Inside)
                    targets.push_back({c->hz.value, false});
        }
        break;
    case MaxPlace::LowEnd:
        if (s.upper.where == LevelCrossing::Inside)
            targets.push_back({s.upper.hz.value, false});
        break;
    // While an ascending plan still climbs, its highest point keeps moving and the level with it,
    // so the lower crossing waits for the end.
    case MaxPlace::HighEnd:
        if (s.lower.where == LevelCrossing::Inside && state.planDone)
            targets.push_back({s.lower.hz.value, false});
        break;
    }
    // Counts this call's picks too, so that one call cannot exceed the limit.
    int added = state.added;
    for (const Target& t : targets) {
        if (added >= kMaxAddedPoints || !std::isfinite(t.hz))
            break;
        const double share = t.peak ? kPeakShare : kCrossingShare;
        // The logarithm of the ratio is nearly the relative difference: 0.002 around 1000 Hz spans
        // about 998 to 1002 Hz.
        const auto near = [&](double hz) { return std::fabs(std::log(hz / t.hz)) <= share; };
        bool known = false;
        for (const ResponsePoint& p : state.measured)
            if (std::isfinite(p.gainDb) && !p.overloaded && near(p.hz) &&
                (t.peak || std::fabs(p.gainDb - level) <= kCrossingDb))
                known = true;
        // One on its way counts as known until it is measured.
        for (const double hz : state.pending)
            known = known || std::fabs(std::log(hz / t.hz)) <= share / 2;
        for (const double hz : add)
            known = known || std::fabs(hz - t.hz) < kSameHz;
        if (known)
            continue;
        const double hz = std::round(t.hz * 1000) / 1000;
        // Tested after rounding, which could push a target at the edge out of the plan's range.
        if (hz < state.fromHz || hz > state.toHz)
            continue;
        // Where a point was measured, overloaded or not, another adds nothing.
        bool taken = false;
        for (const ResponsePoint& p : state.measured)
            taken = taken || std::fabs(p.hz - hz) < kSameHz ||
                    (p.overloaded && std::fabs(std::log(p.hz / hz)) <= share);
        // Reached when a point at this frequency has a gain too far from the level to count as
        // known; without this it would be requested again on each call.
        if (taken)
            continue;
        add.push_back(hz);
        ++added;
    }
    return add;
}

} // namespace duoscope
