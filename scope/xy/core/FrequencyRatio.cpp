/*
 * Searches small whole-number fractions for the one nearest a frequency ratio, and tells how fast
 * the figure near it turns.
 */
#include "FrequencyRatio.h"

#include <cmath>
#include <numeric>

namespace duoscope {

Fraction NearestFraction(double ratio) {
    Fraction best;
    best.error = INFINITY;
    // The infinite error returned here passes none of the thresholds. NaN fails the comparison and
    // ends here too.
    if (!(ratio > 0.0) || !std::isfinite(ratio))
        return best;
    for (int q = 1; q <= kMaxTerm; ++q)
        for (int p = 1; p <= kMaxTerm; ++p) {
            if (std::gcd(p, q) != 1)
                continue;
            const double error = std::fabs(ratio * q / p - 1.0);
            if (error < best.error)
                best = {p, q, error};
        }
    return best;
}

double TurningHz(double leftHz, double rightHz, const Fraction& fraction) {
    // 201 Hz against 100 Hz at 2 : 1 turns once a second.
    return std::fabs(fraction.q * leftHz - fraction.p * rightHz);
}

} // namespace duoscope
