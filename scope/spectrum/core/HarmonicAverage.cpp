/*
 * Averages successive harmonic tables into one, result_, in the way that averaging_ selects. add()
 * first decides whether a table belongs to the tone averaged so far, then gathers it through
 * accumulate() into weighted sums, from which tableOf() derives a table again. Levels are averaged
 * as powers and phases as unit vectors; shares and distortion are worked out afresh from the
 * averaged levels. The last-N kind keeps its tables and sums them anew each time, while the
 * exponential and unlimited kinds carry sums_ along.
 */
#include "HarmonicAverage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace duoscope {

namespace {

// Another tone: its fundamental this far from the average's.
constexpr double kOtherTone = 0.005;
// Averaged phases that spread more than this are not shown.
constexpr double kPhaseSpreadRadians = 3 * std::numbers::pi / 180;

} // namespace

void HarmonicAverage::configure(Averaging averaging) {
    // Limited before the comparison, so that asking again for the same out-of-range count equals
    // what is stored and does not discard the average.
    if (averaging.kind == Averaging::Kind::Last)
        averaging.count = std::clamp(averaging.count, 2, SpectrumAverage::kMaxCount);
    if (averaging == averaging_)
        return;
    averaging_ = averaging;
    reset();
}

void HarmonicAverage::reset() {
    // The ring's old tables may stay: add() reads only the first added_ entries, which are written
    // again from 0.
    next_ = 0;
    added_ = 0;
    sums_ = Sums();
    result_ = HarmonicTable();
}

void HarmonicAverage::accumulate(Sums& s, const HarmonicTable& t, double weight) const {
    s.weight += weight;
    s.f1 += weight * t.f1;
    // The shortest table sets the number of rows, so a row's average never mixes in tables without
    // it.
    s.count = std::min(s.count, t.count);
    s.frames += t.frames;
    const double u1 = t.rows[0].rms;
    // NaN marks a table without a fundamental. Otherwise the ratio times U1 gives back the RMS of
    // all the rest, whose squares can be averaged.
    if (std::isnan(t.thdPlusNoise))
        s.fundamental = false;
    else
        s.residual += weight * std::pow(t.thdPlusNoise * u1, 2);
    for (std::size_t k = 0; k < HarmonicTable::kMaxRows; ++k) {
        const HarmonicRow& row = t.rows[k];
        s.power[k] += weight * row.rms * row.rms;
        if (!std::isnan(row.phaseDeg)) {
            // Unit vectors average correctly across the wrap: 179° and −179° give 180°, where
            // plain numbers would give 0°.
            s.phase[k] += weight * std::polar(1.0, row.phaseDeg * std::numbers::pi / 180);
            s.phaseWeight[k] += weight;
        }
    }
}

HarmonicTable HarmonicAverage::tableOf(const Sums& s) const {
    HarmonicTable t;
    if (!(s.weight > 0.0))
        return t;
    t.measured = true;
    t.f1 = s.f1 / s.weight;
    t.count = s.count;
    t.frames = s.frames;
    const double u1 = std::sqrt(s.power[0] / s.weight);
    double harmonics = 0.0;
    for (int n = 1; n <= t.count; ++n) {
        const auto k = static_cast<std::size_t>(n - 1);
        HarmonicRow& row = t.rows[k];
        row.n = n;
        row.hz = n * t.f1;
        // The root of the mean power: levels of 3 and 4 average to √12.5, about 3.54.
        row.rms = std::sqrt(s.power[k] / s.weight);
        row.share = s.fundamental && u1 > 0.0 ? row.rms / u1 : NAN;
        // Shown only where every table had it and they agree.
        const double length = std::abs(s.phase[k]) / s.weight;
        // The spread is √(−2 ln R), R being the mean vector's length. Two phases 4° apart spread
        // by 2° and are shown, two 8° apart by 4° and are not. R is capped at 1 because rounding
        // above it would put a negative number under the root.
        const bool agree = s.phaseWeight[k] >= s.weight * (1 - 1e-12) &&
                           std::sqrt(-2 * std::log(std::min(length, 1.0))) <= kPhaseSpreadRadians;
        row.phaseDeg = s.fundamental && agree ? std::arg(s.phase[k]) * 180 / std::numbers::pi : NAN;
        if (n >= 2)
            harmonics += s.power[k] / s.weight;
    }
    if (!std::isnan(t.rows[0].phaseDeg))
        t.rows[0].phaseDeg = 0.0;
    t.thd = s.fundamental && u1 > 0.0 ? std::sqrt(harmonics) / u1 : NAN;
    t.thdPlusNoise = s.fundamental && u1 > 0.0 ? std::sqrt(s.residual / s.weight) / u1 : NAN;
    return t;
}

void HarmonicAverage::add(const HarmonicTable& table) {
    const bool all = averaging_.kind == Averaging::Kind::All;
    // Without a fundamental the average starts over, except in the unlimited kind, which skips the
    // table and keeps what it has.
    if (!table.measured) {
        if (!all)
            reset();
        return;
    }
    // Measured against the average so far: at 1000 Hz, 1004 Hz still belongs and 1006 Hz is
    // another tone. That restarts the average, but the unlimited kind ignores it and stays with
    // its first tone.
    const bool other = added_ > 0 && std::fabs(table.f1 - result_.f1) > kOtherTone * result_.f1;
    if (other && !all)
        reset();
    if (other && all)
        return;

    switch (averaging_.kind) {
    case Averaging::Kind::Off:
        result_ = table;
        added_ = 1;
        return;
    case Averaging::Kind::Last: {
        const int count = averaging_.count;
        ring_[static_cast<std::size_t>(next_)] = table;
        next_ = (next_ + 1) % count;
        added_ = std::min(added_ + 1, count);
        Sums s;
        // With equal weights the order in the ring does not matter, and summing afresh lets an
        // overwritten table's row count and missing fundamental go with it.
        for (int i = 0; i < added_; ++i)
            accumulate(s, ring_[static_cast<std::size_t>(i)], 1.0);
        result_ = tableOf(s);
        return;
    }
    case Averaging::Kind::Exponential: {
        // Weights that shrink with age: the sums shrink before each add.
        if (added_ > 0) {
            // The old weights shrink by as much as the new table adds, so they keep summing to 1,
            // which the first table starts with in full.
            const double keep = 1 - SpectrumAverage::kExponentialWeight;
            Sums& s = sums_;
            s.weight *= keep;
            s.f1 *= keep;
            s.residual *= keep;
            for (std::size_t k = 0; k < HarmonicTable::kMaxRows; ++k) {
                s.power[k] *= keep;
                s.phase[k] *= keep;
                s.phaseWeight[k] *= keep;
            }
        }
        accumulate(sums_, table, added_ > 0 ? SpectrumAverage::kExponentialWeight : 1.0);
        // accumulate() has added the frames up; here the newest table's own count is reported
        // instead.
        sums_.frames = table.frames;
        ++added_;
        result_ = tableOf(sums_);
        return;
    }
    case Averaging::Kind::All:
        accumulate(sums_, table, 1.0);
        ++added_;
        result_ = tableOf(sums_);
        return;
    }
}

} // namespace duoscope
