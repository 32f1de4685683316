/*
 * Maps frequencies to positions across a view and back, and places the grid lines. Zooming and
 * panning work out new ends with frequency() and pass them to show(), the one place that limits
 * and stores the view. It leaves from_ below to_, and from_ at 10 Hz or more on a logarithmic
 * axis, which the divisions and logarithms elsewhere depend on.
 */
#include "FrequencyAxis.h"

#include <algorithm>
#include <cmath>

namespace duoscope {

namespace {

double Lowest(FrequencyAxis::Scale scale) {
    return scale == FrequencyAxis::Scale::Linear ? 0.0 : FrequencyAxis::kLowestLogHz;
}

} // namespace

void FrequencyAxis::setScale(Scale scale) {
    scale_ = scale;
    showAll();
}

void FrequencyAxis::showAll() {
    if (scale_ == Scale::Linear)
        show(0.0, kTopHz);
    else
        show(20.0, 20000.0);
}

void FrequencyAxis::show(double from, double to) {
    const double lowest = Lowest(scale_);
    if (!(from < to)) // NaN or reversed: the whole band
        from = lowest, to = kTopHz;
    if (scale_ == Scale::Linear) {
        // The width is limited first and the start then moved to fit it, so a view pushed past an
        // end keeps its width: 22,000 to 23,000 becomes 21,050 to 22,050.
        const double span = std::clamp(to - from, kNarrowestHz, kTopHz - lowest);
        from = std::clamp(from, lowest, kTopHz - span);
        to = from + span;
    } else {
        // Raised before the division, which needs a start above zero. A view from 5 to 1000 Hz
        // becomes 10 to 1000.
        from = std::max(from, lowest);
        const double ratio = std::clamp(to / from, kNarrowestRatio, kTopHz / lowest);
        from = std::clamp(from, lowest, kTopHz / ratio);
        to = from * ratio;
    }
    from_ = from;
    to_ = to;
}

double FrequencyAxis::position(double hz) const {
    if (scale_ == Scale::Linear)
        return (hz - from_) / (to_ - from_);
    if (!(hz > 0.0))
        return -INFINITY;
    // Equal ratios take equal widths: from 20 Hz to 20 kHz, 200 Hz lies at log 10 / log 1000, a
    // third of the way.
    return std::log(hz / from_) / std::log(to_ / from_);
}

double FrequencyAxis::frequency(double position) const {
    if (scale_ == Scale::Linear)
        return from_ + position * (to_ - from_);
    return from_ * std::pow(to_ / from_, position);
}

void FrequencyAxis::zoom(double factor, double position) {
    const double at = frequency(position);
    if (scale_ == Scale::Linear) {
        show(at - (at - from_) * factor, at + (to_ - at) * factor);
    } else {
        // The distances from the fixed point scale as logarithms: 20 Hz to 20 kHz halved about its
        // middle, 632 Hz, gives about 112 to 3557 Hz.
        show(at * std::pow(from_ / at, factor), at * std::pow(to_ / at, factor));
    }
}

void FrequencyAxis::pan(double fraction) {
    show(frequency(fraction), frequency(1.0 + fraction));
}

AxisTicks RoundTicks(double from, double to, int labels) {
    AxisTicks t;
    const double raw = (to - from) / std::max(labels, 1);
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    double step = decade;
    // The smallest round step not below the raw one: 0 to 1000 with 8 labels gives 125, so the
    // step is 200, with grid lines every 100.
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * decade >= raw) {
            step = m * decade;
            break;
        }
    // Grid lines halve a step of 1 or 2 and fifth one of 5.
    const double first = std::round(step / decade);
    const int parts = first == 5.0 ? 5 : 2;
    const double minor = step / parts;
    // The small addend keeps a power of ten from being rounded down to the decade below: 0.1 needs
    // one decimal, 200 none.
    t.decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
    // Counting whole multiples avoids adding up rounding errors and puts the labels on multiples
    // of the step, wherever the view starts.
    for (double k = std::ceil(from / minor); k * minor <= to * (1 + 1e-12); k += 1.0) {
        const double v = k * minor;
        const long long index = std::llround(k);
        t.add(v, index % parts == 0);
    }
    return t;
}

AxisTicks FrequencyAxis::ticks(int labels) const {
    if (scale_ == Scale::Linear || to_ / from_ < 10.0)
        return RoundTicks(from_, to_, labels);
    AxisTicks t;
    const int firstDecade = static_cast<int>(std::floor(std::log10(from_)));
    const int lastDecade = static_cast<int>(std::floor(std::log10(to_)));
    // From 20 Hz to 20 kHz the decades differ by 3: six labels still allow 1, 2 and 5, five leave
    // only the 1s.
    const bool wide = lastDecade - firstDecade > labels / 2;
    for (int d = firstDecade; d <= lastDecade; ++d)
        for (int m = 1; m <= 9; ++m) {
            const double v = m * std::pow(10.0, d);
            if (v < from_ * (1 - 1e-12) || v > to_ * (1 + 1e-12))
                continue;
            // 1, 2 and 5 of a decade; only 1 when there are many decades.
            t.add(v, m == 1 || (!wide && (m == 2 || m == 5)));
        }
    // A label below 1 Hz does not occur: the axis starts at 10 Hz.
    return t;
}

} // namespace duoscope
